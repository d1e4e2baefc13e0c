// The words of an NC block. Each word function returns out holding the word, or null when
// the word is not due; a word that is formed is remembered in the modal memory.
#pragma once

#include "cam/post_number.h"

struct PostState;

enum { POST_WORD_MAX = POST_NUMBER_MAX + 2 };

const char* PostLineNumber(PostState* state, char* out);  // null without line numbers
const char* PostGCode(int code, char* out);
const char* PostMCode(int code, char* out);  // always formed
// 1 when an X, Y or Z word for value is due after last was written.
int PostAxisDue(double value, double last);
const char* PostXWord(double value, char* out);
const char* PostYWord(double value, char* out);
const char* PostZWord(double value, char* out);
const char* PostFWord(double value, char* out);  // never for a feed of 0 or less
const char* PostSWord(double value, char* out);
// letter and value with at most maxDecimals decimals, always formed (I, J, K, dwell F).
const char* PostLetterNumber(char letter, double value, int maxDecimals, char* out);

// Writes one block of words: nothing when every word is null, else the line number, each
// word (followed by a blank when the definition asks), the end-of-block text and CR LF.
void PostWriteBlock(PostState* state, const char* const* words, int count);
// Writes text as one numbered line: line number, text, end-of-block text, CR LF.
void PostWriteNumberedText(PostState* state, const char* text);
