#include "core/ui/help/HelpBrowser.h"

#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace qm {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // The documents link only to each other; nothing leaves the window.
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QVariant loaded = QTextBrowser::loadResource(type, name);
    if (type == QTextDocument::HtmlResource && !loaded.isNull()) {
        // Qt's rich text knows no <figure>: the picture and its caption would stand in one
        // line. As paragraphs, the caption comes under its picture, as in a browser; the
        // picture's line keeps its own height (the documents space their text lines out,
        // and Qt would space the picture's line out as well).
        QString html = QString::fromUtf8(loaded.toByteArray());
        static const QRegularExpression figure(u"<figure\\b"_s);
        static const QRegularExpression other(u"<(/?)fig(?:ure|caption)\\b"_s);
        html.replace(figure, u"<p style=\"line-height: 100%;\""_s);
        html.replace(other, u"<\\1p"_s);
        return html;
    }
    if (type != QTextDocument::ImageResource || loaded.isNull())
        return loaded;
    // a file comes as its bytes
    QImage image = loaded.typeId() == QMetaType::QImage ? loaded.value<QImage>()
                                                        : QImage::fromData(loaded.toByteArray());
    if (image.isNull())
        return loaded;
    if (image.width() > kPictureWidth)
        image = image.scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
    return image;
}

} // namespace qm
