#include "platform/qt_clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard* Clipboard()
{
    return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

void CQtClipboardStore::SetAll(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& blocks)
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        return;
    auto* data = new QMimeData;
    for (const auto& b : blocks)
        data->setData(QString::fromStdString(b.first),
                      QByteArray(reinterpret_cast<const char*>(b.second.data()), qsizetype(b.second.size())));
    clipboard->setMimeData(data);  // the clipboard takes the data over
}

bool CQtClipboardStore::Has(const std::string& mime) const
{
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(QString::fromStdString(mime));
}

bool CQtClipboardStore::Get(const std::string& mime, std::vector<unsigned char>& out) const
{
    if (!Has(mime))
        return false;
    const QByteArray bytes = Clipboard()->mimeData()->data(QString::fromStdString(mime));
    out.assign(reinterpret_cast<const unsigned char*>(bytes.constData()),
               reinterpret_cast<const unsigned char*>(bytes.constData()) + bytes.size());
    return true;
}
