#include "model/layer.h"

IMPLEMENT_DYNAMIC(CLayer, CObject)

CLayer::CLayer() : m_color(0), m_on(1) {}

CLayer::CLayer(const char* name, int color, int on) : m_name(name ? name : ""), m_color(color), m_on(on ? 1 : 0)
{
}

void CLayer::SetName(const char* name)
{
    m_name = name ? name : "";
}

int LayerNamesEqual(const char* a, const char* b)
{
    if (!a)
        a = "";
    if (!b)
        b = "";
    // ASCII only, as the "C" locale folds case: layer names are Windows-1252 bytes.
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
    for (; *a && *b; ++a, ++b) {
        if (lower((unsigned char)*a) != lower((unsigned char)*b))
            return 0;
    }
    return *a == *b ? 1 : 0;
}
