// Control characters in DXF strings travel in caret notation ("^J" for a line feed,
// "^ " for the caret itself), so a multi-line text cannot break the line structure.
#pragma once

// Decodes in place.
void DxfCaretDecode(char* text);
// Length of the encoded form of text.
int DxfCaretEncodedLength(const char* text);
// Encodes text into out (room for DxfCaretEncodedLength + 1); returns the length.
int DxfCaretEncode(const char* text, char* out);
