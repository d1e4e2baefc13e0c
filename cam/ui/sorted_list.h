// Sorted list and combo boxes as the framework keeps them: entries in case-insensitive order
// (punctuation first, so "(Undefined)" leads), and look-ups of the first entry that begins
// with a text, in any case.
#pragma once

#include <QString>

class QComboBox;
class QListWidget;

// The index where the entry went.
int InsertSorted(QListWidget* list, const QString& text);
int InsertSorted(QComboBox* combo, const QString& text);
// The first entry beginning with prefix (any case), or -1.
int FindPrefix(const QListWidget* list, const QString& prefix);
int FindPrefix(const QComboBox* combo, const QString& prefix);
// The entry of exactly that text (any case), else the first that begins with it: a prefix
// alone takes "Acrylic Cast" for "Acrylic". -1 when none does.
int FindNamed(const QListWidget* list, const QString& name);
int FindNamed(const QComboBox* combo, const QString& name);
