#include "westonprobe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int ToolMilliseconds = 20000;

// "position: (0, 240) -> (720, 1200)"
QRect positionOf(const QString& line)
{
    static const QRegularExpression position(
        QStringLiteral(R"(position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
    const QRegularExpressionMatch m = position.match(line);
    if (!m.hasMatch())
        return QRect();
    return QRect(QPoint(m.captured(1).toInt(), m.captured(2).toInt()),
                 QPoint(m.captured(3).toInt() - 1, m.captured(4).toInt() - 1));
}

} // namespace

QString WestonProbe::whyNot()
{
    for (const char* tool : {"weston-debug", "weston-screenshooter"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is missing (Debian package weston)").arg(tool);
    return QString();
}

// weston's scene-graph stream: one snapshot of the outputs and of every view by layer, top
// layer first, each view with its role, its program and its place.
QByteArray WestonProbe::scene() const
{
    QProcess tool;
    tool.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!tool.waitForFinished(ToolMilliseconds) || tool.exitCode() != 0)
        return QByteArray();
    return tool.readAllStandardOutput();
}

QList<WestonProbe::View> WestonProbe::views() const
{
    static const QRegularExpression header(QStringLiteral(
        R"(View \d+ \(role ([^,]+), PID (\d+), surface ID \d+, (?:top-level window '(.*)' of )?)"));
    QList<View> found;
    View* current = nullptr;
    for (const QString& line : QString::fromUtf8(scene()).split(u'\n')) {
        if (const QRegularExpressionMatch m = header.match(line); m.hasMatch()) {
            found.append(View{m.captured(1), m.captured(3), m.captured(2).toLongLong(), QRect()});
            current = &found.last();
        } else if (current && current->rect.isNull()) {
            current->rect = positionOf(line);
        }
    }
    return found;
}

QList<WestonProbe::View> WestonProbe::viewsOf(qint64 pid, const QString& role) const
{
    QList<View> found;
    for (const View& view : views())
        if (view.pid == pid && view.role == role)
            found.append(view);
    return found;
}

QRect WestonProbe::output() const
{
    const QString text = QString::fromUtf8(scene());
    const qsizetype at = text.indexOf(QLatin1String("Output 0"));
    return at < 0 ? QRect() : positionOf(text.mid(at).section(u'\n', 1, 1));
}

// The screenshooter writes its file into the folder it runs in, named by the time.
bool WestonProbe::screenshot(const QString& path) const
{
    QTemporaryDir folder;
    QProcess tool;
    tool.setWorkingDirectory(folder.path());
    tool.start(QStringLiteral("weston-screenshooter"), {});
    if (!folder.isValid() || !tool.waitForFinished(ToolMilliseconds) || tool.exitCode() != 0)
        return false;
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    QFile::remove(path);
    return shots.size() == 1 && QFile::rename(folder.filePath(shots.first()), path);
}
