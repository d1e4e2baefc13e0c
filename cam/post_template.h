// Template lines and sections of the post-processor definition, expanded into the NC file.
#pragma once

struct GeoList;
struct PostState;

enum { POST_TEXT_MAX = 4096 };

// Expands the @ variables of one template line into out (POST_TEXT_MAX bytes); returns out.
const char* PostExpandTemplate(const char* line, char* out, PostState* state);

// The job summary: the template line once per item, its first "@H" replaced by the item.
int PostWriteJobHeader(const char* line, PostState* state);

int PostWriteSection(PostState* state, const GeoList* lines);
int PostWriteStart(PostState* state);
int PostWriteToolChange(PostState* state);
int PostWritePlunge(PostState* state);
int PostWriteRetract(PostState* state);
int PostWriteEnd(PostState* state);
int PostWriteModeStart(PostState* state);

// The job description: each line written as it is, numbered, with the end-of-block text.
// It is the user's text, so no template variable in it is expanded.
int PostWriteLines(PostState* state, const GeoList* lines);
