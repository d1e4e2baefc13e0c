#include "cam/post_def.h"

#include "cam/post_line_reader.h"
#include "cam/post_number.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_tol.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static char* CopyText(const char* text)
{
    size_t n = std::strlen(text);
    char* copy = (char*)MemAlloc(n + 1);
    if (copy)
        std::memcpy(copy, text, n + 1);
    return copy;
}

static void ClearSection(GeoList* section)
{
    for (GeoListNode* node = LstHead(section); node; node = LstTail(node))
        MemFree(LstData(node));
    LstClear(section);
}

void PostDefInit(PostDef* def)
{
    std::memset(def, 0, sizeof *def);
}

void PostDefFree(PostDef* def)
{
    for (int i = 0; i < POST_SECTION_COUNT; ++i)
        ClearSection(&def->sections[i]);
    MemFree(def->name);
    MemFree(def->endOfBlock);
    MemFree(def->reservedText);
    PostDefInit(def);
}

int PostDefUsable(const PostDef* def)
{
    return def->complete && def->sections[POST_SEC_PLUNGE].count > 0 &&
           def->sections[POST_SEC_RETRACT].count > 0;
}

int PostVersionCode(double version)
{
    double scaled = std::trunc(1000.0 * version);
    // Out-of-range versions only need to stay outside the known range.
    if (!(scaled > -1e8))
        scaled = -1e8;
    if (scaled > 1e8)
        scaled = 1e8;
    return (5 + (int)scaled) / 10;
}

// A missing line (truncated header) reads like an empty one.
static const char* NextHeaderLine(PostLineReader* reader)
{
    if (!PostReadLine(reader))
        reader->line[0] = '\0';
    return reader->line;
}

static int AddLine(GeoList* section, const char* text)
{
    char* copy = CopyText(text);
    if (!copy)
        return 0;
    if (!LstAppend(section, copy)) {
        MemFree(copy);
        return 0;
    }
    return 1;
}

// Title line, template lines, closing "}". 1 closed, 0 the file ended inside it after the
// title, -1 the file ended before the title.
static int ReadSection(PostLineReader* reader, GeoList* section)
{
    ClearSection(section);
    if (!PostReadLine(reader))
        return -1;
    if (reader->line[0] == '}')
        return 1;
    while (PostReadLine(reader)) {
        if (reader->line[0] == '}')
            return 1;
        AddLine(section, reader->line);
    }
    return 0;
}

static void ReadHeader(PostLineReader* reader, PostDef* def, int v)
{
    char quoted[POST_LINE_MAX + 1];
    def->feedFactor = PostValueNumber(NextHeaderLine(reader));
    def->minSpindle = PostValueNumber(NextHeaderLine(reader));
    def->maxSpindle = PostValueNumber(NextHeaderLine(reader));
    def->plungeDivisor = PostValueNumber(NextHeaderLine(reader));
    if (v < 102)
        NextHeaderLine(reader);
    def->arcIncremental = PostValueYesNo(NextHeaderLine(reader));
    int numbered = PostValueYesNo(NextHeaderLine(reader));
    def->lineIncrement = PostTruncToInt(PostValueNumber(NextHeaderLine(reader)));
    if (!numbered)
        def->lineIncrement = 0;
    def->firstLineNumber = PostTruncToInt(PostValueNumber(NextHeaderLine(reader)));
    def->reservedA = 0.0;
    def->reservedB = g_geoZeroTol;
    if (v >= 101) {
        def->reservedA = PostValueNumber(NextHeaderLine(reader));
        def->reservedB = PostValueNumber(NextHeaderLine(reader));
    }
    if (v >= 104)
        def->blankAfterWord = PostValueYesNo(NextHeaderLine(reader));
    def->reservedSwitch = 1;
    quoted[0] = '\0';
    if (v >= 105) {
        def->reservedSwitch = PostValueYesNo(NextHeaderLine(reader));
        PostValueQuoted(NextHeaderLine(reader), quoted);
    }
    def->reservedText = CopyText(quoted);
    quoted[0] = '\0';
    if (v >= 104)
        PostValueQuoted(NextHeaderLine(reader), quoted);
    def->endOfBlock = CopyText(quoted);
}

// Reads the sections of the version in file order; 1 when the file held all of them.
static int ReadSections(PostLineReader* reader, PostDef* def, int v)
{
    int order[POST_SECTION_COUNT] = {POST_SEC_START, POST_SEC_MODE4, POST_SEC_MODE2,
                                     POST_SEC_MODE1_7, POST_SEC_MODE3, POST_SEC_MODE5,
                                     POST_SEC_MODE6, POST_SEC_UNUSED};
    int n = 8;
    if (v >= 103) {
        order[n++] = POST_SEC_PLUNGE;
        order[n++] = POST_SEC_RETRACT;
    }
    order[n++] = POST_SEC_TOOL_CHANGE;
    order[n++] = POST_SEC_END;
    if (v >= 110)
        order[n++] = POST_SEC_MODE8;
    for (int i = 0; i < n; ++i) {
        int r = ReadSection(reader, &def->sections[order[i]]);
        if (r < 0 || (r == 0 && i + 1 < n))
            return 0;
    }
    return 1;
}

// Sections older formats do not have; a truncated file keeps them too.
static void AddDefaultSections(PostDef* def, int v)
{
    if (v < 103) {
        AddLine(&def->sections[POST_SEC_PLUNGE], "G1Z@ZF@F");
        AddLine(&def->sections[POST_SEC_RETRACT], "G0Z@Z");
    }
    if (v < 110)
        AddLine(&def->sections[POST_SEC_MODE8], "S@S");
}

int PostReadFile(const char* path, PostDef* def)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return 0;
    PostDefFree(def);
    PostLineReader reader;
    PostLineReaderInit(&reader, file);
    const char* first = NextHeaderLine(&reader);
    const char* colon = std::strchr(first, ':');
    if (!colon) {
        std::fclose(file);
        return -1;
    }
    // The first character after the colon is taken to be a blank.
    def->name = CopyText(colon[1] ? colon + 2 : colon + 1);
    def->version = PostValueNumber(NextHeaderLine(&reader));
    int v = PostVersionCode(def->version);
    if (v >= 100) {
        ReadHeader(&reader, def, v);
        AddDefaultSections(def, v);
        def->complete = ReadSections(&reader, def, v);
    }
    std::fclose(file);
    return 1;
}
