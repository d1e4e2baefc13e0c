// The compiled stroke font (resource StrokeFont 161), embedded by the build.
#pragma once

extern const unsigned char g_strokeFontData[];
extern const unsigned g_strokeFontSize;
