// The open DXF file: mode, section bookkeeping, single groups in ASCII and binary form,
// value types by group code, forward searches and section/block positioning.
#pragma once

#include <cstdio>

struct GeoList;

enum DxfMode {
    DXF_ASCII = 1,
    DXF_BINARY = 2,
    DXF_READ = 4,
    DXF_WRITE = 8,
};

enum DxfState {
    DXF_HEADER_BEGUN = 0x01,
    DXF_TABLES_BEGUN = 0x02,
    DXF_BLOCKS_BEGUN = 0x04,
    DXF_ENTITIES_BEGUN = 0x08,
    DXF_HEADER_ENDED = 0x10,
    DXF_TABLES_ENDED = 0x20,
    DXF_BLOCKS_ENDED = 0x40,
    DXF_ENTITIES_ENDED = 0x80,
    DXF_TABLE_OPEN = 0x100,
    DXF_HANDLES_ON = 0x200,
    DXF_BLOCK_OPEN = 0x400,  // a BLOCK written without its ENDBLK yet
    DXF_SEQEND_OWED = 0x1000,
};

// Value types of group codes.
enum DxfValueType {
    DXF_TYPE_NONE = 0,
    DXF_TYPE_STRING = 1,
    DXF_TYPE_REAL = 2,
    DXF_TYPE_INT = 3,
};

// Which group 0 closes the list of entities now being read (set by the seeks).
enum DxfListContext {
    DXF_LIST_ANY = 0,
    DXF_LIST_SECTION = 1,  // ENDSEC
    DXF_LIST_BLOCK = 2,    // ENDBLK
};

constexpr int DXF_END_OF_FILE = -1001;
constexpr int DXF_NAME_SIZE = 32;   // name fields: at most 31 characters
constexpr int DXF_TEXT_SIZE = 512;  // text fields (codes 1 and 1004): at most 511 characters
constexpr int DXF_BINARY_SENTINEL_SIZE = 22;

// Entities of one kind the reader passed over (kinds of later releases it does not know).
struct DxfUnreadKind {
    char name[20];
    double count;
};
constexpr int DXF_UNREAD_KINDS = 8;  // kinds told apart; the rest are counted together

struct DxfBlockRef {
    char name[DXF_NAME_SIZE];
    long pos;        // just after the group 0 "BLOCK"
    double copies;   // entities one insertion of the block yields, nested blocks counted out
    int mark;        // block-graph walk: 0 unseen, 1 on the walk, 2 done, 3 part of a cycle
};

struct DxfFile {
    FILE* file;
    int mode;
    int precision;
    long tablesPos;
    long blocksPos;
    long entitiesPos;
    GeoList* blocks;   // DxfBlockRef* when reading, char* names when writing
    int state;
    char lastLayer[DXF_NAME_SIZE];

    int lastCode;        // code of the group just read (binary values are sized by it)
    int failed;          // sticky: malformed input, a read past the end, a failed write
    int wideCodes;       // binary with two-byte group codes (release 13 and later)
    long dataStart;      // first byte of the groups (after the binary sentinel)
    int listContext;     // DxfListContext of the list being read
    int blockGraphDone;  // the block index carries the copy counts
    double copyBudget;   // block-entity copies that expansions may still make
    int budgetExceeded;  // an expansion was refused for the budget
    // Entities passed over, counted while unreadWeight (the drawing entities one record
    // stands for) is not 0.
    double unreadWeight;
    DxfUnreadKind unread[DXF_UNREAD_KINDS];
    double unreadOther;
    int utf8;             // texts are UTF-8 (release 2007 and later)
    double changedTexts;  // texts (group 1) that lost characters on the way to Windows-1252

    // Our own buffer over the stream, so that positions are exact and cheap. Reading: the
    // bytes from bufStart on; writing: bufLen bytes not yet handed to the stream.
    unsigned char* buf;
    long bufStart;  // file position of buf[0]
    int bufLen;
    int bufPos;
    int atEnd;      // the stream has nothing beyond the buffer
    int fillSize;   // bytes the next refill asks for: small after a jump, growing while sequential
};

DxfFile* DxfOpen(const char* path, int mode);
int DxfClose(DxfFile* file);
void DxfSetPrecision(DxfFile* file, int decimals);
int DxfFailed(const DxfFile* file);
void DxfFail(DxfFile* file);

long DxfTell(DxfFile* file);
int DxfSeek(DxfFile* file, const void* arg, int how);
void DxfRewind(DxfFile* file);
int DxfSeekPos(DxfFile* file, long pos);

// Sets the file's utf8 flag from the release in its header; the position stays.
void DxfDetectTextEncoding(DxfFile* file);
// Turns UTF-8 text into Windows-1252 in place; a character without a Windows-1252 form and a
// malformed sequence become "?". 1 when that happened.
int DxfUtf8To1252(char* text);

// Value types and field widths.
int DxfValueTypeOf(int code);
int DxfStringWidth(int code);

// Reading single groups.
int DxfReadGroupCode(DxfFile* file);
int DxfReadString(DxfFile* file, char* buffer, int size);
int DxfReadInt(DxfFile* file, int* out);
int DxfReadReal(DxfFile* file, double* out);
int DxfReadValue(DxfFile* file, int code, void* destination);
int DxfSkipValue(DxfFile* file, int code);

// Writing single groups (ASCII).
int DxfWriteGroupCode(DxfFile* file, int code);
int DxfWriteIntValue(DxfFile* file, int value);
int DxfWriteStringValue(DxfFile* file, const char* text);
int DxfWriteRealValue(DxfFile* file, int code, double value);
int DxfWriteInt(DxfFile* file, int code, int value);
int DxfWriteString(DxfFile* file, int code, const char* text);
int DxfWriteReal(DxfFile* file, int code, double value);
int DxfWriteValue(DxfFile* file, int code, const void* value);
int DxfWriteRawLine(DxfFile* file, const char* text);

// Number format of reals: decimals for x with at most e of them, and the text itself.
int DxfRealDecimals(double x, int maxDecimals);
int DxfFormatReal(double x, int maxDecimals, char* out, int size);

// Forward searches and positioning.
int DxfFindGroup(DxfFile* file, int code, const char* text, long* position);
int DxfFindGroupPair(DxfFile* file, int code1, const char* text1, int code2, const char* text2);
int DxfSeekTables(DxfFile* file);
int DxfSeekBlocks(DxfFile* file);
int DxfSeekEntities(DxfFile* file);
int DxfIndexBlocks(DxfFile* file);
DxfBlockRef* DxfFindBlockRef(DxfFile* file, const char* name);
int DxfSeekBlock(DxfFile* file, const char* name);
