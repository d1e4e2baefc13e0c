#include "cam/toolpath_element.h"

#include "kernel/geo_mem.h"

#include <cstring>

GeoList* TpNewList(void)
{
    return LstCreate();
}

GeoListNode* TpAppend(GeoList* list, TpElement* element)
{
    GeoListNode* node = element ? LstAppend(list, element) : nullptr;
    if (element && !node)
        TpFreeElement(element);
    return node;
}

TpElement* TpNewElement(int code, void* data)
{
    if (!data)
        return nullptr;
    TpElement* element = (TpElement*)MemAlloc(sizeof(TpElement));
    if (!element)
        return nullptr;
    element->code = code;
    element->dataInline = 0;
    element->data = data;
    return element;
}

void TpFreeElement(TpElement* element)
{
    if (!element)
        return;
    if (element->code == TPE_ARC && element->data)
        G3CurveFree(((TpArcData*)element->data)->curve);
    if (!element->dataInline)
        MemFree(element->data);
    MemFree(element);
}

static void FreeElementItem(void* item)
{
    TpFreeElement((TpElement*)item);
}

void TpFreeElementList(GeoList* list)
{
    LstDestroyWith(list, FreeElementItem);
}

static void FreeListItem(void* item)
{
    TpFreeElementList((GeoList*)item);
}

void TpFreeOperationLists(GeoList* lists)
{
    LstDestroyWith(lists, FreeListItem);
}

void TpFreeOperation(TpOperation* operation)
{
    if (!operation)
        return;
    operation->name[0] = '\0';
    TpFreeOperationLists(operation->lists);
    MemFree(operation);
}
