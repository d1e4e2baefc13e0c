#include "cam/post_words.h"

#include "cam/post_def.h"
#include "cam/post_state.h"

#include <cmath>
#include <cstdio>
#include <cstring>

PostModal g_postModal;

void PostResetModal(void)
{
    g_postModal.x = g_postModal.y = g_postModal.z = 99.0;
    g_postModal.g = g_postModal.m = -1;
    g_postModal.f = g_postModal.s = -1.0;
}

const char* PostLetterNumber(char letter, double value, int maxDecimals, char* out)
{
    out[0] = letter;
    PostFormatNumber(value, maxDecimals, out + 1);
    return out;
}

const char* PostLineNumber(PostState* state, char* out)
{
    if (state->lineIncrement <= 0)
        return nullptr;
    std::snprintf(out, POST_WORD_MAX, "N%lld", state->lineNumber);
    state->lineNumber += state->lineIncrement;
    return out;
}

const char* PostGCode(int code, char* out)
{
    if (code == g_postModal.g)
        return nullptr;
    g_postModal.g = code;
    std::snprintf(out, POST_WORD_MAX, "G%d", code);
    return out;
}

const char* PostMCode(int code, char* out)
{
    g_postModal.m = code;
    std::snprintf(out, POST_WORD_MAX, code >= 0 && code < 10 ? "M0%d" : "M%d", code);
    return out;
}

int PostAxisDue(double value, double last)
{
    return std::fabs(value - last) > 0.0001;
}

static const char* AxisWord(char letter, double value, double* last, char* out)
{
    if (!PostAxisDue(value, *last))
        return nullptr;
    *last = value;
    return PostLetterNumber(letter, value, 4, out);
}

const char* PostXWord(double value, char* out) { return AxisWord('X', value, &g_postModal.x, out); }
const char* PostYWord(double value, char* out) { return AxisWord('Y', value, &g_postModal.y, out); }
const char* PostZWord(double value, char* out) { return AxisWord('Z', value, &g_postModal.z, out); }

static int ShowsZero(const char* number)
{
    for (const char* p = number; *p; ++p)
        if (*p >= '1' && *p <= '9')
            return 0;
    return 1;
}

const char* PostFWord(double value, char* out)
{
    if (std::fabs(value - g_postModal.f) <= 0.01)
        return nullptr;
    // A controller reads F0 as "no feed"; a small feed keeps the decimals it needs.
    PostLetterNumber('F', value, 1, out);
    if (ShowsZero(out + 1))
        PostLetterNumber('F', value, 4, out);
    if (!(value > 0.0) || ShowsZero(out + 1))
        return nullptr;
    g_postModal.f = value;
    return out;
}

const char* PostSWord(double value, char* out)
{
    if (std::fabs(value - g_postModal.s) <= 0.01)
        return nullptr;
    g_postModal.s = value;
    return PostLetterNumber('S', value, 1, out);
}

static void WriteWord(PostState* state, const char* word)
{
    if (!word || !word[0])
        return;
    std::fputs(word, state->out);
    if (state->def->blankAfterWord)
        std::fputc(' ', state->out);
}

static void EndLine(PostState* state)
{
    if (state->def->endOfBlock)
        std::fputs(state->def->endOfBlock, state->out);
    std::fputs("\r\n", state->out);
}

void PostWriteBlock(PostState* state, const char* const* words, int count)
{
    int any = 0;
    for (int i = 0; i < count; ++i)
        any |= words[i] && words[i][0];
    if (!any)
        return;
    char number[POST_WORD_MAX];
    WriteWord(state, PostLineNumber(state, number));
    for (int i = 0; i < count; ++i)
        WriteWord(state, words[i]);
    EndLine(state);
}

void PostWriteNumberedText(PostState* state, const char* text)
{
    char number[POST_WORD_MAX];
    WriteWord(state, PostLineNumber(state, number));
    std::fputs(text, state->out);
    EndLine(state);
}
