// Reads and writes one registry value from a second process:
//   km_registry_tool set <key path> <name> int|qword|string|bool <data>
//   km_registry_tool get <key path> <name>     (prints "<type name> <text>")
//   km_registry_tool fill <key path> <prefix> <count>  (ints <prefix>0..., synced one by one)
#include "KmRegistrySettings.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    auto reg = KmPlatform::openRegistry(args.at(2));
    if (!reg)
        return 3;
    if (args.at(1) == QLatin1String("set") && args.size() == 6) {
        const QString type = args.at(4);
        const QString data = args.at(5);
        QVariant v;
        if (type == QLatin1String("int"))
            v = data.toInt();
        else if (type == QLatin1String("qword"))
            v = data.toLongLong();
        else if (type == QLatin1String("bool"))
            v = data == QLatin1String("true");
        else
            v = data;
        reg->setValue(args.at(3), v);
        reg->sync();
        return reg->status() == QSettings::NoError ? 0 : 4;
    }
    if (args.at(1) == QLatin1String("fill") && args.size() == 5) {
        const int count = args.at(4).toInt();
        for (int i = 0; i < count; ++i) {
            reg->setValue(args.at(3) + QString::number(i), i);
            reg->sync();
        }
        return reg->status() == QSettings::NoError ? 0 : 4;
    }
    if (args.at(1) == QLatin1String("get")) {
        const QVariant v = reg->value(args.at(3));
        std::printf("%s %s\n", v.typeName() ? v.typeName() : "invalid", qPrintable(v.toString()));
        return 0;
    }
    return 2;
}
