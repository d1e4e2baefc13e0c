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

// A letter and an integer, as "%c%lld" writes them.
static const char* LetterInteger(char letter, long long value, char* out)
{
    out[0] = letter;
    PostFormatInteger(value, out + 1);
    return out;
}

const char* PostLineNumber(PostState* state, char* out)
{
    if (state->lineIncrement <= 0)
        return nullptr;
    LetterInteger('N', state->lineNumber, out);
    state->lineNumber += state->lineIncrement;
    return out;
}

const char* PostGCode(int code, char* out)
{
    if (code == g_postModal.g)
        return nullptr;
    g_postModal.g = code;
    return LetterInteger('G', code, out);
}

const char* PostMCode(int code, char* out)
{
    g_postModal.m = code;
    if (code >= 0 && code < 10) {
        out[0] = 'M';
        out[1] = '0';
        out[2] = char('0' + code);
        out[3] = '\0';
        return out;
    }
    return LetterInteger('M', code, out);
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

namespace {

// One block gathered in memory and handed to the stream in one call, rather than word by
// word: the stream's locking and bookkeeping then come once per line.
struct BlockText {
    FILE* out;
    size_t len;
    char text[1024];
};

void Flush(BlockText* b)
{
    if (b->len)
        std::fwrite(b->text, 1, b->len, b->out);
    b->len = 0;
}

void Put(BlockText* b, const char* s, size_t n)
{
    if (n > sizeof b->text - b->len) {
        Flush(b);
        if (n > sizeof b->text) {
            std::fwrite(s, 1, n, b->out);
            return;
        }
    }
    std::memcpy(b->text + b->len, s, n);
    b->len += n;
}

void PutWord(BlockText* b, const PostState* state, const char* word)
{
    if (!word || !word[0])
        return;
    Put(b, word, std::strlen(word));
    if (state->def->blankAfterWord)
        Put(b, " ", 1);
}

void EndLine(BlockText* b, const PostState* state)
{
    if (const char* end = state->def->endOfBlock)
        Put(b, end, std::strlen(end));
    Put(b, "\r\n", 2);
    Flush(b);
}

// A new line, its line number first.
void StartLine(BlockText* b, PostState* state)
{
    b->out = state->out;
    b->len = 0;
    char number[POST_WORD_MAX];
    PutWord(b, state, PostLineNumber(state, number));
}

}  // namespace

void PostWriteBlock(PostState* state, const char* const* words, int count)
{
    int any = 0;
    for (int i = 0; i < count; ++i)
        any |= words[i] && words[i][0];
    if (!any)
        return;
    BlockText block;
    StartLine(&block, state);
    for (int i = 0; i < count; ++i)
        PutWord(&block, state, words[i]);
    EndLine(&block, state);
}

void PostWriteNumberedText(PostState* state, const char* text)
{
    BlockText block;
    StartLine(&block, state);
    Put(&block, text, std::strlen(text));
    EndLine(&block, state);
}
