#include "cam/ui/sorted_list.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// Where text goes among count entries read through textAt: after its equals.
template <class TextAt>
int SortedPlace(int count, const QString& text, TextAt textAt)
{
    int at = 0;
    while (at < count && QString::compare(textAt(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    return at;
}

template <class TextAt>
int FirstWithPrefix(int count, const QString& prefix, TextAt textAt)
{
    for (int i = 0; i < count; ++i)
        if (textAt(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return -1;
}

template <class TextAt>
int FirstNamed(int count, const QString& name, TextAt textAt)
{
    for (int i = 0; i < count; ++i)
        if (QString::compare(textAt(i), name, Qt::CaseInsensitive) == 0)
            return i;
    return FirstWithPrefix(count, name, textAt);
}

}  // namespace

int InsertSorted(QListWidget* list, const QString& text)
{
    const int at = SortedPlace(list->count(), text, [list](int i) { return list->item(i)->text(); });
    list->insertItem(at, text);
    return at;
}

int InsertSorted(QComboBox* combo, const QString& text)
{
    const int at = SortedPlace(combo->count(), text, [combo](int i) { return combo->itemText(i); });
    combo->insertItem(at, text);
    return at;
}

int FindPrefix(const QListWidget* list, const QString& prefix)
{
    return FirstWithPrefix(list->count(), prefix, [list](int i) { return list->item(i)->text(); });
}

int FindPrefix(const QComboBox* combo, const QString& prefix)
{
    return FirstWithPrefix(combo->count(), prefix, [combo](int i) { return combo->itemText(i); });
}

int FindNamed(const QListWidget* list, const QString& name)
{
    return FirstNamed(list->count(), name, [list](int i) { return list->item(i)->text(); });
}

int FindNamed(const QComboBox* combo, const QString& name)
{
    return FirstNamed(combo->count(), name, [combo](int i) { return combo->itemText(i); });
}
