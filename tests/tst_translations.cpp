// The translations are in step with the sources: lupdate, run on the program's sources over a copy
// of each committed .ts file, finds every text the file holds and no other, and every text has a
// finished translation that keeps what the program relies on (leading blanks, a closing line
// feed, the %1 of an argument), in every plural form of a text with "%n". The translations built
// into the program are the committed ones.
//
// When this fails, bring the files in step with "cmake --build build --target
// update_translations", translate what it marks unfinished and take the mark away.
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

struct Message {
    QString context;
    QString source;
    QString comment;
    QString extraComment;
    QString translation;
    QStringList forms; // a text with "%n": its translation's plural forms
    bool numerus = false;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished one

    QStringList translations() const { return numerus ? forms : QStringList{translation}; }

    // What lupdate keeps of the sources: the same texts with the same comments.
    QString key() const { return context + u'\x1f' + source + u'\x1f' + comment; }
    QString name() const
    {
        // Line feeds are shown as \n to keep each fault on one line, and replace() works on a copy
        // because it changes its string. Passing both values to one arg() call fills them in a
        // single pass, so a %1 inside a text is not filled in again.
        return QStringLiteral("%1 \"%2\"").arg(context, QString(source).replace(u'\n', "\\n"));
    }
};

// Messages stay in file order and include those marked vanished or obsolete; readers of the list
// must look at the type themselves.
struct TsFile {
    QString language;
    QList<Message> messages;
};

bool readTs(const QString& path, TsFile* out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == u"message")
                out->messages.append(message);
            continue;
        }
        const auto name = xml.name();
        if (name == u"TS") {
            out->language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            message = Message{};
            message.context = context;
            message.numerus = xml.attributes().value(QLatin1String("numerus")) == u"yes";
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"comment") {
            message.comment = xml.readElementText();
        } else if (name == u"extracomment") {
            message.extraComment = xml.readElementText();
        } else if (name == u"translation") {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (!message.numerus)
                message.translation = xml.readElementText();
            while (message.numerus && xml.readNextStartElement())
                message.forms.append(xml.readElementText());
        }
    }
    if (xml.hasError()) {
        *error = xml.errorString();
        return false;
    }
    return true;
}

// Collects the place markers %1 to %99, their %L forms, and %n. Sorting lets a translation change
// their order: "%2 of %1" and "%1: %2" both give %1, %2. Repeats are kept, so a marker used twice
// must appear twice in the translation.
QStringList argumentsOf(const QString& text)
{
    static const QRegularExpression argument(QStringLiteral("%(?:L?[1-9][0-9]?|n)"));
    QStringList found;
    for (const QRegularExpressionMatch& match : argument.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

// Returns the blanks themselves rather than their number, so a tab in place of a space counts as a
// difference. A text of nothing but blanks comes back whole.
QString leadingBlanks(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n].isSpace())
        ++n;
    return text.left(n);
}

// What is wrong with a message of an up-to-date file: a translation missing or unfinished, or one
// that loses what the program relies on.
QString faultOf(const Message& message)
{
    if (message.type == u"vanished" || message.type == u"obsolete")
        return QStringLiteral("no longer in the sources");
    const QStringList translations = message.translations();
    if (message.type == u"unfinished")
        return translations.join(QString()).isEmpty() ? QStringLiteral("not translated")
                                                      : QStringLiteral("translation unfinished");
    if (translations.isEmpty())
        return QStringLiteral("no plural forms");
    for (const QString& translation : translations) {
        if (translation.isEmpty())
            return QStringLiteral("empty translation");
        if (leadingBlanks(translation) != leadingBlanks(message.source))
            return QStringLiteral("the translation does not begin with the blanks of the source");
        if (translation.endsWith(u'\n') != message.source.endsWith(u'\n'))
            return QStringLiteral("the translation does not end in a line feed as the source does");
        if (argumentsOf(translation) != argumentsOf(message.source))
            return QStringLiteral("the translation has other arguments than %1")
                .arg(argumentsOf(message.source).join(u' '));
    }
    return QString();
}

// The languages' translations.
QStringList committedTranslations()
{
    const QDir folder(QStringLiteral(BRISLO_SOURCE_DIR "/translations"));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("brislo_*.ts")}, QDir::Files))
        files.append(folder.filePath(name));
    return files;
}

// The English plural forms, which lupdate keeps alone in their file (-pluralonly).
const QString EnglishPlurals =
    QStringLiteral(BRISLO_SOURCE_DIR "/translations/plurals/brislo_en.ts");

bool isPlurals(const QString& path)
{
    return path == EnglishPlurals;
}

} // namespace

// The tests share the list from committedTranslations(). languages() fixes which files must exist,
// and the other two run once per file: one compares it with a fresh lupdate run, the other with
// the translator loaded from the program's resources.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void languages();
    void inStepWithTheSources_data();
    void inStepWithTheSources();
    void builtIntoTheProgram_data();
    void builtIntoTheProgram();
};

void TestTranslations::languages()
{
    QStringList languages;
    for (const QString& path : committedTranslations()) {
        TsFile ts;
        QString error;
        QVERIFY2(readTs(path, &ts, &error), qPrintable(path + ": " + error));
        // Takes everything after the first underscore: "brislo_pt_BR" gives "pt_BR", with its own
        // underscore kept.
        const QString named = QFileInfo(path).completeBaseName().section(u'_', 1);
        QCOMPARE(ts.language, named);
        languages.append(ts.language);
    }
    QCOMPARE(languages, (QStringList{"es", "pt_BR"}));
}

void TestTranslations::inStepWithTheSources_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& path : committedTranslations())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    QTest::newRow("plurals/brislo_en.ts") << EnglishPlurals;
}

void TestTranslations::inStepWithTheSources()
{
    QFETCH(QString, path);
    TsFile committed;
    QString error;
    QVERIFY2(readTs(path, &committed, &error), qPrintable(error));

    // lupdate as the build's update_translations runs it, on a copy.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString copy = scratch.filePath(QFileInfo(path).fileName());
    QVERIFY(QFile::copy(path, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    QStringList arguments = QStringLiteral(BRISLO_LUPDATE_OPTIONS).split(u' ', Qt::SkipEmptyParts);
    if (isPlurals(path))
        arguments << QStringLiteral("-pluralonly");
    arguments << QStringLiteral("@" BRISLO_TRANSLATED_SOURCES) << QStringLiteral("-ts") << copy;
    QProcess lupdate;
    lupdate.start(QStringLiteral(BRISLO_LUPDATE), arguments);
    QVERIFY(lupdate.waitForFinished(120000));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAllStandardError().constData());
    TsFile updated;
    QVERIFY2(readTs(copy, &updated, &error), qPrintable(error));

    QStringList faults;
    QHash<QString, Message> before;
    for (const Message& message : committed.messages)
        before.insert(message.key(), message);
    for (const Message& message : updated.messages) {
        const QString fault = faultOf(message);
        if (!fault.isEmpty())
            faults.append(message.name() + ": " + fault);
        const auto old = before.constFind(message.key());
        if (old == before.constEnd() && message.type != u"vanished")
            faults.append(message.name() + ": a text of the sources that the file lacks");
        else if (old != before.constEnd() && old->extraComment != message.extraComment)
            faults.append(message.name() + ": the comment for translators has changed");
        before.remove(message.key());
    }
    for (const Message& message : std::as_const(before))
        faults.append(message.name() + ": in the file, not in the sources");
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 (run the target update_translations "
                                                         "and translate):\n%2")
                                              .arg(path, faults.join(u'\n'))));
    QVERIFY(!updated.messages.isEmpty());
}

void TestTranslations::builtIntoTheProgram_data()
{
    // Supplies the same column and rows, one for each committed file.
    inStepWithTheSources_data();
}

// Every finished translation of the file is what the program's own translation gives.
void TestTranslations::builtIntoTheProgram()
{
    QFETCH(QString, path);
    TsFile committed;
    QString error;
    QVERIFY2(readTs(path, &committed, &error), qPrintable(error));
    QTranslator translator;
    const QString built = isPlurals(path) ? QStringLiteral(":/i18n/plurals/brislo_en.qm")
                                          : QStringLiteral(":/i18n/brislo_%1.qm");
    QVERIFY(translator.load(built.arg(committed.language)));
    QCOMPARE(translator.language(), committed.language);
    for (const Message& message : committed.messages) {
        if (!message.type.isEmpty())
            continue;
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QByteArray comment = message.comment.toUtf8();
        // Each language has two plural forms, English too: one for 1, one for more.
        const QStringList translations = message.translations();
        for (int form = 0; form < translations.size(); ++form)
            QCOMPARE(translator.translate(context.constData(), source.constData(),
                                          comment.isEmpty() ? nullptr : comment.constData(),
                                          message.numerus ? form + 1 : -1),
                     translations[form]);
    }
}

BRISLO_TEST_MAIN(TestTranslations)

#include "tst_translations.moc"
