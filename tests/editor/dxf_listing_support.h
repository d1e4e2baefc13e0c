// What ezdxf reads from a DXF file we wrote, apart from our own reader: one line per
// entity in file order, or "audit errors" when its audit finds faults.
#pragma once

#include <string>

std::string EzdxfListing(const std::string& dxfPath);
