#include "model/word_array.h"

#include <cstddef>

int WordArrayAppend(CWordArray& array, const WORD* values, int count)
{
    if (values && count > 0)
        array.insert(array.end(), values, values + count);
    return 1;
}

int WordArrayRemove(CWordArray& array, WORD value)
{
    for (size_t i = array.size(); i-- > 0;) {
        if (array[i] == value) {
            array.erase(array.begin() + long(i));
            return 1;
        }
    }
    return 0;
}

int WordArrayIntersect(CWordArray& array, CWordArray& other)
{
    for (size_t i = array.size(); i-- > 0;) {
        if (!WordArrayRemove(other, array[i]))
            array.erase(array.begin() + long(i));
    }
    other.clear();
    return 1;
}
