// One line of text per entity record, numbers in full precision, in the form that the ezdxf
// scripts of these tests print what ezdxf reads: tests compare the two.
#pragma once

#include <string>

struct DxfEntity;

// Kind and values; an arc as its centre, radius, end points (ordered by x, then y) and the
// point halfway along it, so that its direction does not matter.
std::string DxfRecordText(const DxfEntity* e);
// Listings match when their lines' words match, numbers within 1e-9 (relative to their size).
void DxfExpectSameListing(const std::string& ours, const std::string& theirs, const std::string& what);
// The lines in an order that does not depend on the order the entities came in.
std::string DxfSortedListing(const std::string& listing);
