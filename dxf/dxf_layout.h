// The walk over a descriptor that every record operation shares: one call per field with
// its code, mode, place and kind. Internal to the library.
#pragma once

#include "dxf/dxf_file.h"
#include "dxf/dxf_record.h"

enum DxfFieldKind {
    DXF_FIELD_VALUE,   // a string, real or integer of its code's type
    DXF_FIELD_LIST,    // a GeoList* of strings (codes under -1016 share one)
    DXF_FIELD_HIDDEN,  // a pointer without a code
    DXF_FIELD_HIDDEN8, // two ints without a code
};

struct DxfField {
    int code;    // -1 for hidden fields
    int mode;    // the mode marker in force
    int offset;  // byte offset in the record
    int kind;
    int type;    // DxfValueType of the code
    int width;   // bytes of the field
    int prev;    // the descriptor element just before this field
};

inline int DxfAlignUp(int offset, int align) { return (offset + align - 1) / align * align; }

inline int DxfIsModeMarker(int m)
{
    return m == DXF_D_DEFAULT0 || m == DXF_D_DEFAULT1 || m == DXF_D_PLAIN || m == DXF_D_LAYER0 ||
           m == DXF_D_STANDARD || m == DXF_D_DEFAULTM1 || m == DXF_D_STRINGLIST || m == DXF_D_HANDLE;
}

// The codes of a -1015 prefix (count, first code), or 0 and null without one.
inline const int* DxfRepeatedCodes(DxfDescriptor d, int* count)
{
    if (d[0] != DXF_D_REPEATED) {
        *count = 0;
        return nullptr;
    }
    *count = d[1];
    return d + 2;
}

// Calls fn(field) for each field in order. Stops at the first nonzero result of fn and
// returns it; after the last field returns 0 with the record's size in *size (when given).
template <class Fn>
int DxfWalkFields(DxfDescriptor d, Fn fn, int* size)
{
    int count;
    DxfRepeatedCodes(d, &count);
    int i = d[0] == DXF_D_REPEATED ? 2 + count : 0;
    int mode = DXF_D_PLAIN;
    int offset = 0;
    int listOffset = -1;
    for (; d[i] != DXF_D_END; i++) {
        int m = d[i];
        DxfField f;
        f.prev = i > 0 ? d[i - 1] : 0;
        if (m < 0) {
            if (DxfIsModeMarker(m)) {
                if (mode == DXF_D_STRINGLIST && listOffset >= 0)
                    offset = listOffset + (int)sizeof(void*);
                mode = m;
                listOffset = -1;
                if (m == DXF_D_STRINGLIST)
                    listOffset = DxfAlignUp(offset, (int)sizeof(void*));
                continue;
            }
            if (m != DXF_D_HIDDEN && m != DXF_D_HIDDEN8)
                continue;
            f.code = -1;
            f.mode = mode;
            f.type = DXF_TYPE_NONE;
            f.kind = m == DXF_D_HIDDEN ? DXF_FIELD_HIDDEN : DXF_FIELD_HIDDEN8;
            f.width = m == DXF_D_HIDDEN ? (int)sizeof(void*) : 2 * (int)sizeof(int);
            f.offset = DxfAlignUp(offset, m == DXF_D_HIDDEN ? (int)sizeof(void*) : (int)sizeof(int));
            offset = f.offset + f.width;
        } else if (mode == DXF_D_STRINGLIST) {
            f.code = m;
            f.mode = mode;
            f.type = DXF_TYPE_STRING;
            f.kind = DXF_FIELD_LIST;
            f.width = (int)sizeof(void*);
            f.offset = listOffset;
        } else {
            f.code = m;
            f.mode = mode;
            f.type = DxfValueTypeOf(m);
            f.kind = DXF_FIELD_VALUE;
            int align = 1;
            if (f.type == DXF_TYPE_STRING) {
                f.width = DxfStringWidth(m);
            } else if (f.type == DXF_TYPE_REAL) {
                f.width = align = (int)sizeof(double);
            } else if (f.type == DXF_TYPE_INT) {
                f.width = align = (int)sizeof(int);
            } else {
                f.width = 0;
            }
            f.offset = DxfAlignUp(offset, align);
            offset = f.offset + f.width;
        }
        if (int stop = fn(f))
            return stop;
    }
    if (mode == DXF_D_STRINGLIST && listOffset >= 0)
        offset = listOffset + (int)sizeof(void*);
    if (size)
        *size = DxfAlignUp(offset, (int)sizeof(double));
    return 0;
}

constexpr int DXF_MAX_FIELDS = 96;

// A descriptor walked once: its fields in order and the record size.
struct DxfLayout {
    int size;
    int count;
    DxfField fields[DXF_MAX_FIELDS];
};

// The layout of a descriptor the library owns (the entity and table types), built on first
// use; null for any other descriptor.
const DxfLayout* DxfKnownLayout(DxfDescriptor d);

// DxfWalkFields over the stored layout when there is one.
template <class Fn>
int DxfForFields(DxfDescriptor d, Fn fn, int* size)
{
    const DxfLayout* layout = DxfKnownLayout(d);
    if (!layout)
        return DxfWalkFields(d, fn, size);
    for (int i = 0; i < layout->count; i++)
        if (int stop = fn(layout->fields[i]))
            return stop;
    if (size)
        *size = layout->size;
    return 0;
}
