// A named, coloured layer that can be switched off. Names compare without regard to case.
#pragma once

#include "platform/cmdtarget.h"

#include <string>

class CLayer : public CObject {
    DECLARE_DYNAMIC(CLayer)
public:
    CLayer();  // empty name, colour 0, on
    CLayer(const char* name, int color, int on);

    void SetName(const char* name);  // null gives an empty name
    const char* GetName() const { return m_name.c_str(); }
    int GetColor() const { return m_color; }
    void SetColor(int color) { m_color = color; }
    int IsOn() const { return m_on; }
    void SetOn(int on) { m_on = on ? 1 : 0; }

private:
    std::string m_name;
    int m_color;  // palette index 0 to 15
    int m_on;
};

// 1 when the names are equal without regard to ASCII case (null counts as "").
int LayerNamesEqual(const char* a, const char* b);
