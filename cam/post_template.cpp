#include "cam/post_template.h"

#include "cam/cam_tool_summary.h"
#include "cam/post_def.h"
#include "cam/post_state.h"
#include "cam/post_words.h"
#include "kernel/geo_list.h"

#include <cstdio>
#include <cstring>

struct TextBuf {
    char* text;
    int len;
};

static void AppendN(TextBuf* buf, const char* s, int n)
{
    if (n > POST_TEXT_MAX - 1 - buf->len)
        n = POST_TEXT_MAX - 1 - buf->len;
    std::memcpy(buf->text + buf->len, s, (size_t)n);
    buf->len += n;
    buf->text[buf->len] = '\0';
}

static void Append(TextBuf* buf, const char* s)
{
    AppendN(buf, s, (int)std::strlen(s));
}

static const CamToolSummary* CurrentToolEntry(const PostState* state)
{
    if (!state->tools || state->tool < 0 || state->tool >= state->toolCount)
        return nullptr;
    const CamToolSummary* entry = &state->tools[state->tool];
    return entry->slot < 0 ? nullptr : entry;
}

static void TwoDigits(int value, char* out)
{
    std::snprintf(out, 16, "%02d", value % 100);
}

// @F and @S: the number when the word is due (1), else the variable and the character
// before it vanish ("F@F" writes nothing).
static int AppendDueNumber(TextBuf* buf, const char* word)
{
    if (word) {
        Append(buf, word + 1);
        return 1;
    }
    if (buf->len > 0)
        buf->text[--buf->len] = '\0';
    return 0;
}

static void AppendVariable(TextBuf* buf, char letter, PostState* state)
{
    char word[POST_WORD_MAX];
    const CamToolSummary* entry = nullptr;
    switch (letter) {
    case 'X': Append(buf, PostFormatNumber(state->x, 4, word)); break;
    case 'Y': Append(buf, PostFormatNumber(state->y, 4, word)); break;
    case 'Z': Append(buf, PostFormatNumber(state->z, 4, word)); break;
    case 'F': AppendDueNumber(buf, PostFWord(state->feed, word)); break;
    case 'S':
        if (AppendDueNumber(buf, PostSWord(state->spindleSpeed, word)))
            state->statedSpeed = state->spindleSpeed;
        break;
    case 'T':
        TwoDigits(state->tool, word);
        Append(buf, word);
        break;
    case 'O':
        if ((entry = CurrentToolEntry(state)) != nullptr) {
            TwoDigits(entry->station, word);
            Append(buf, word);
        }
        break;
    case 'N':
        if ((entry = CurrentToolEntry(state)) != nullptr) {
            char name[sizeof entry->name];
            std::memcpy(name, entry->name, sizeof name);
            name[sizeof name - 1] = '\0';
            Append(buf, name);
        }
        break;
    case 'U': Append(buf, state->metric ? "G21" : "G20"); break;
    case 'H': Append(buf, "@H"); break;
    default: break;
    }
}

static char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

const char* PostExpandTemplate(const char* line, char* out, PostState* state)
{
    TextBuf buf = {out, 0};
    out[0] = '\0';
    // The text between variables goes over in runs.
    for (const char* p = line;;) {
        const char* at = std::strchr(p, '@');
        if (!at) {
            Append(&buf, p);
            break;
        }
        AppendN(&buf, p, (int)(at - p));
        if (!at[1])
            break;
        AppendVariable(&buf, UpperAscii(at[1]), state);
        p = at + 2;
    }
    return out;
}

static void WriteExpandedLine(PostState* state, const char* text)
{
    if (text[0])
        PostWriteNumberedText(state, text);
}

static void FormatXYZ(const char* label, double x, double y, double z, char* out)
{
    char nx[POST_NUMBER_MAX], ny[POST_NUMBER_MAX], nz[POST_NUMBER_MAX];
    PostFormatFixed(x, 4, nx);
    PostFormatFixed(y, 4, ny);
    PostFormatFixed(z, 4, nz);
    std::snprintf(out, POST_TEXT_MAX, "%s: X%s Y%s Z%s", label, nx, ny, nz);
}

int PostWriteJobHeader(const char* line, PostState* state)
{
    char item[POST_TEXT_MAX];
    char expanded[POST_TEXT_MAX];
    char result[POST_TEXT_MAX];
    const PostStock& s = state->stock;
    for (int i = 0; i < 5; ++i) {
        switch (i) {
        case 0:
            if (!state->def->name)
                continue;
            std::snprintf(item, sizeof item, "Post Processor: %s", state->def->name);
            break;
        case 1:
            std::snprintf(item, sizeof item, "Material Type: %s",
                          state->materialName ? state->materialName : "");
            break;
        case 2: FormatXYZ("Material Size", s.sizeX, s.sizeY, s.sizeZ, item); break;
        case 3: FormatXYZ("Material Origin", s.originX, s.originY, s.originZ, item); break;
        default: std::snprintf(item, sizeof item, "Units: %s", state->metric ? "Metric" : "Inch");
        }
        PostExpandTemplate(line, expanded, state);
        const char* at = std::strstr(expanded, "@H");
        TextBuf buf = {result, 0};
        result[0] = '\0';
        if (at) {
            AppendN(&buf, expanded, (int)(at - expanded));
            Append(&buf, item);
            Append(&buf, at + 2);
        } else {
            Append(&buf, expanded);
        }
        WriteExpandedLine(state, result);
    }
    return 1;
}

int PostWriteSection(PostState* state, const GeoList* lines)
{
    char expanded[POST_TEXT_MAX];
    for (GeoListNode* node = LstHead(lines); node; node = LstTail(node)) {
        const char* line = (const char*)LstData(node);
        if (line[0] == '%') {
            PostExpandTemplate(line, expanded, state);
            std::fputs(expanded, state->out);
            std::fputs("\r\n", state->out);
        } else if (std::strstr(line, "@H")) {
            PostWriteJobHeader(line, state);
        } else {
            WriteExpandedLine(state, PostExpandTemplate(line, expanded, state));
        }
    }
    return 1;
}

int PostWriteStart(PostState* state) { return PostWriteSection(state, &state->def->sections[POST_SEC_START]); }
int PostWriteToolChange(PostState* state) { return PostWriteSection(state, &state->def->sections[POST_SEC_TOOL_CHANGE]); }
int PostWritePlunge(PostState* state) { return PostWriteSection(state, &state->def->sections[POST_SEC_PLUNGE]); }
int PostWriteRetract(PostState* state) { return PostWriteSection(state, &state->def->sections[POST_SEC_RETRACT]); }
int PostWriteEnd(PostState* state) { return PostWriteSection(state, &state->def->sections[POST_SEC_END]); }

int PostWriteModeStart(PostState* state)
{
    int section = -1;
    switch (state->mode) {
    case 1:
    case 7: section = POST_SEC_MODE1_7; break;
    case 2: section = POST_SEC_MODE2; break;
    case 3: section = POST_SEC_MODE3; break;
    case 4: section = POST_SEC_MODE4; break;
    case 5: section = POST_SEC_MODE5; break;
    case 6: section = POST_SEC_MODE6; break;
    case 8: section = POST_SEC_MODE8; break;
    default: return 1;
    }
    return PostWriteSection(state, &state->def->sections[section]);
}

int PostWriteLines(PostState* state, const GeoList* lines)
{
    char text[POST_TEXT_MAX];
    for (GeoListNode* node = LstHead(lines); node; node = LstTail(node)) {
        std::snprintf(text, sizeof text, "%s", (const char*)LstData(node));
        // A lone CR or LF would end the block early on some controllers.
        for (char* p = text; *p; ++p)
            if (*p == '\r' || *p == '\n')
                *p = ' ';
        PostWriteNumberedText(state, text);
    }
    return 1;
}
