#include "RnFonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

namespace RnFonts {

void install()
{
    // Liberation Sans has the widths of Arial; of the families installed it
    // is also the closest to the forms' other two. Noto Sans CJK JP gives the
    // Japanese glyphs (with Japanese, not Chinese, forms of the shared ones).
    const QStringList substitutes{QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans CJK JP"),
                                  QStringLiteral("DejaVu Sans")};
    for (const char *family : {"Arial", "Microsoft New Tai Lue", "Microsoft YaHei UI", "Microsoft YaHei"})
        QFont::insertSubstitutions(QString::fromLatin1(family), substitutes);
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("Microsoft New Tai Lue")});
    QGuiApplication::setFont(font);
}

} // namespace RnFonts
