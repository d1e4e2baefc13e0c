// Line reading shared by the post-processor readers: lines of at most POST_LINE_MAX
// characters without their line end; a longer line comes in pieces, each taken as a line.
#pragma once

#include <cstdio>

enum { POST_LINE_MAX = 126 };

struct PostLineReader {
    FILE* file;
    char line[POST_LINE_MAX + 1];
};

void PostLineReaderInit(PostLineReader* reader, FILE* file);

// The next line (or piece) into reader->line; 0 at the end of the file. CR LF, LF and a
// lone CR all end a line; NUL bytes are dropped.
int PostReadLine(PostLineReader* reader);

// Value forms of a header line "label: value".
double PostValueNumber(const char* line);           // 0 without a colon or a number
int PostValueYesNo(const char* line);               // 1 only for a first non-blank Y or y
void PostValueQuoted(const char* line, char* out);  // text between the first two quotes;
                                                     // out holds POST_LINE_MAX + 1
