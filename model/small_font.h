// The small interface font of the screen labels: built on the first call, then the same
// object for the life of the process.
#pragma once

class CFont;

CFont* GetSmallFont();
