// The NC job loop: every toolpath of the engraving wizard turned into depth passes and
// written as one NC program through the current post-processor definition. The document's
// EtchelDoc::WriteNCFile hands its toolpath list to CamWriteNCFile.
#pragma once

class CCamInfo;
class CEngravingInfo;
struct ToolpathParams;

enum {
    NCJOB_WRITTEN = 0,
    NCJOB_NO_TOOL = -1,          // a toolpath's tool slot is empty; nothing written
    NCJOB_NO_DEFINITION = -2,    // the definition file cannot be opened (message shown)
    NCJOB_CANNOT_CREATE = -3,
    NCJOB_WRITE_FAILED = -4,     // the old NC file is kept
    NCJOB_NO_FEED = -5,
    NCJOB_BAD_DEFINITION = -6,
    NCJOB_BAD_PARAMETERS = -7,   // a toolpath's parameters would cut wrongly; nothing written
    NCJOB_NO_CUTS = -8,          // no toolpath gave anything to cut; nothing written
    NCJOB_SPINDLE_SPEED = -9,    // a spindle speed outside the machine's range; nothing written
    NCJOB_SPEED_NOT_SET = -10    // the definition starts the spindle before stating its speed
};

// The string id of the message that explains a refusal to the user, or 0 for a result
// that is reported as a failure in general (or for success).
unsigned NcJobMessageId(int result);

// 1 when the parameters make a sound engraving: rapid height above the top of stock,
// final depth below it, positive increment and feeds, no negative finish amount.
int ToolpathParamsUsable(const ToolpathParams* params);

// Writes the NC program of the toolpaths to the record's NC output folder and file name.
int CamWriteNCFile(CCamInfo* cam, CEngravingInfo* const* toolpaths, int count);
