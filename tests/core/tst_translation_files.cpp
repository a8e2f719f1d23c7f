// SPDX-License-Identifier: MIT
// The translation files against the string table, read through lupdate as translators get them:
// every entry reaches them with its English, the shipped files are what lupdate makes of the table
// today, and each file is complete with the plural forms its language needs.
#include "string_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

/** One message of a .ts file. */
struct TsMessage
{
    // Matched against Strings::key() in the checks below, and empty when the message element has
    // no id attribute.
    QString id;
    QString source;
    bool isNumerus = false;
    // A message without a translation element keeps this default, but its empty translations list
    // still gets it reported as not translated.
    bool isFinished = true;
    /** The translation, or one text per plural form. */
    QStringList translations;
};

struct TsFile
{
    // Taken from the TS root element; it stays empty when the attribute is absent, which
    // everyMessageTranslatedInEveryForm() rejects.
    QString language;
    QList<TsMessage> messages;
    // Empty when the file was read to its end; after an XML error, messages can still hold what
    // came before it.
    QString error;
};

// Splits a comma-joined compile definition, so no single item may contain a comma. Empty parts are
// dropped: "a,,b" gives two items, and an empty definition gives an empty list instead of one
// empty argument for lupdate.
QStringList listFromDefinition(const char *joined)
{
    return QString::fromUtf8(joined).split(u',', Qt::SkipEmptyParts);
}

// Expects the reader to stand on the start of a message element and leaves it on that element's
// end, so readTs() can carry on with the next token.
TsMessage readMessage(QXmlStreamReader &xml)
{
    TsMessage message;
    // The attributes belong to the current element, so they are read before the loop moves the
    // reader on.
    message.id = xml.attributes().value("id"_L1).toString();
    message.isNumerus = xml.attributes().value("numerus"_L1) == u"yes";
    // Stops at the end of the message. Each branch has to consume its child element completely, or
    // the next call would start inside that child.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // Unfinished, vanished and obsolete translations are not shipped.
            message.isFinished = xml.attributes().value("type"_L1).isEmpty();
            // A message without plural forms has its text directly in the translation element. An
            // empty element still adds one empty string, which the completeness test looks for.
            if (!message.isNumerus) {
                message.translations.append(xml.readElementText());
                continue;
            }
            while (xml.readNextStartElement()) {
                if (xml.name() == u"numerusform")
                    message.translations.append(xml.readElementText());
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return message;
}

// Visits tokens at whatever depth they occur, so messages are found inside their context elements
// without the contexts being handled here.
TsFile readTs(const QString &path)
{
    TsFile file;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        file.error = input.errorString();
        return file;
    }
    QXmlStreamReader xml(&input);
    while (!xml.atEnd()) {
        if (!xml.readNext() || !xml.isStartElement())
            continue;
        if (xml.name() == u"TS")
            file.language = xml.attributes().value("language"_L1).toString();
        else if (xml.name() == u"message")
            file.messages.append(readMessage(xml));
    }
    // An XML error ends the loop just as the end of the document does, so the two are told apart
    // here.
    if (xml.hasError())
        file.error = xml.errorString();
    return file;
}

/** Runs lupdate over the string table into `tsFile`; what it printed when it failed, else nothing. */
QString runLupdate(const QString &tsFile, const QStringList &extraOptions = {})
{
    QProcess lupdate;
    // Warnings may arrive on standard error; merging the channels lets one readAll() see them
    // along with the normal output.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // The options come first, then the source to read, and -ts last, because it takes the file
    // names that follow it.
    lupdate.start(QStringLiteral(PELORIN_LUPDATE), listFromDefinition(PELORIN_LUPDATE_OPTIONS) + extraOptions
                      + QStringList{QStringLiteral(PELORIN_STRING_TABLE), u"-ts"_s, tsFile});
    // The wait also fails when the program cannot be started. There is no output then, so the
    // process's own error string is added to explain it.
    if (!lupdate.waitForFinished(60000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0)
        return u"lupdate failed: "_s + QString::fromLocal8Bit(lupdate.readAll()) + lupdate.errorString();
    const QString output = QString::fromLocal8Bit(lupdate.readAll());
    // A warning names an entry lupdate could not read as it should (one without its //% line, say).
    return output.contains(u"warning"_s, Qt::CaseInsensitive) ? output : QString();
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** The first line where two texts differ, both ways, for a readable failure. */
QString firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    const QList<QByteArray> expectedLines = expected.split('\n');
    const QList<QByteArray> actualLines = actual.split('\n');
    for (qsizetype line = 0; line < qMax(expectedLines.size(), actualLines.size()); ++line) {
        const QByteArray shipped = expectedLines.value(line);
        const QByteArray made = actualLines.value(line);
        if (shipped != made)
            return u"line %1: shipped \"%2\", lupdate makes \"%3\""_s.arg(line + 1).arg(QString::fromUtf8(shipped.trimmed()),
                                                                                     QString::fromUtf8(made.trimmed()));
    }
    return {};
}

} // namespace

class TranslationFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lupdateFindsEveryEntryWithItsEnglish();
    void shippedFilesAreUpToDate_data();
    void shippedFilesAreUpToDate();
    void everyMessageTranslatedInEveryForm_data();
    void everyMessageTranslatedInEveryForm();

private:
    // Shared by all tests and data rows, so file names carry the prefixes probe, current- and
    // fresh- to keep them apart. The directory is deleted with the test object.
    QTemporaryDir m_work;
};

// Checks both directions: each table entry must be in the file with the right text and kind, and
// whatever is left in the hash afterwards has no table entry.
void TranslationFilesTest::lupdateFindsEveryEntryWithItsEnglish()
{
    QVERIFY(m_work.isValid());
    const QString probe = m_work.filePath(u"probe.ts"_s);
    const QString complaint = runLupdate(probe);
    QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
    const TsFile found = readTs(probe);
    QVERIFY2(found.error.isEmpty(), qPrintable(found.error));

    QHash<QString, TsMessage> byId;
    for (const TsMessage &message : found.messages)
        byId.insert(message.id, message);
    QStringList faults;
    for (int index = 0; index < Strings::Index::Count; ++index) {
        const QString key = Strings::key(index);
        const auto message = byId.constFind(key);
        if (message == byId.constEnd()) {
            faults.append(key + u": lupdate does not see it (its key in QT_TRID_NOOP or QT_TRID_N_NOOP?)"_s);
            continue;
        }
        if (message->source != Strings::englishDefault(index))
            faults.append(u"%1: the //% line reads \"%2\", the entry \"%3\""_s.arg(key, message->source, Strings::englishDefault(index)));
        if (message->isNumerus != (Strings::kind(index) == Strings::Kind::Plural))
            faults.append(key + u": a plural entry needs QT_TRID_N_NOOP, any other QT_TRID_NOOP"_s);
        // Done last, because removing the entry invalidates the iterator used by the checks above.
        byId.remove(key);
    }
    for (const QString &id : byId.keys())
        faults.append(id + u": lupdate finds it, the table has no such entry"_s);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TranslationFilesTest::shippedFilesAreUpToDate_data()
{
    QTest::addColumn<QString>("shipped");
    QTest::addColumn<QStringList>("options");
    // The English file holds plural messages only, so its row passes the matching option; the
    // other languages are updated without extra options.
    QTest::addRow("English plural forms") << QStringLiteral(PELORIN_ENGLISH_TS) << QStringList{u"-pluralonly"_s};
    for (const QString &file : listFromDefinition(PELORIN_LANGUAGE_TS))
        QTest::addRow("%s", qPrintable(QFileInfo(file).fileName())) << file << QStringList();
}

// lupdate merges into an existing file, so it runs on a copy: the shipped file stays untouched,
// and a current one comes out byte for byte the same.
void TranslationFilesTest::shippedFilesAreUpToDate()
{
    QFETCH(QString, shipped);
    QFETCH(QStringList, options);
    QVERIFY(m_work.isValid());
    const QString copy = m_work.filePath(u"current-"_s + QFileInfo(shipped).fileName());
    // QFile::copy() refuses to overwrite, so a leftover copy has to go first.
    QFile::remove(copy);
    QVERIFY(QFile::copy(shipped, copy));
    const QString complaint = runLupdate(copy, options);
    QVERIFY2(complaint.isEmpty(), qPrintable(complaint));

    const QByteArray before = contentsOf(shipped);
    const QByteArray after = contentsOf(copy);
    QVERIFY2(before == after, qPrintable(QFileInfo(shipped).fileName()
                                         + u" is not what lupdate makes of the string table now "
                                           "(cmake --build build --target update_translations brings it up to date); "_s
                                         + firstDifference(before, after)));
}

void TranslationFilesTest::everyMessageTranslatedInEveryForm_data()
{
    // The same rows serve here, since the fresh file must be made with the options that the
    // shipped one is made with.
    shippedFilesAreUpToDate_data();
}

void TranslationFilesTest::everyMessageTranslatedInEveryForm()
{
    QFETCH(QString, shipped);
    QFETCH(QStringList, options);
    const TsFile file = readTs(shipped);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    QVERIFY(!file.language.isEmpty());

    // lupdate starts a new file for a language with as many plural forms as the language has.
    QVERIFY(m_work.isValid());
    const QString fresh = m_work.filePath(u"fresh-"_s + file.language + u".ts"_s);
    // With a file already there, lupdate would update it instead of starting one with the
    // language's own number of forms.
    QFile::remove(fresh);
    const QString complaint = runLupdate(fresh, options + QStringList{u"-target-language"_s, file.language});
    QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
    // Counts the still empty numerusform elements per id. An id missing from the fresh file yields
    // 0 below, so a plural message that the table no longer has is reported too.
    QHash<QString, qsizetype> formsNeeded;
    for (const TsMessage &message : readTs(fresh).messages)
        formsNeeded.insert(message.id, message.translations.size());

    QStringList faults;
    for (const TsMessage &message : file.messages) {
        if (!message.isFinished)
            faults.append(message.id + u": unfinished"_s);
        if (message.isNumerus && message.translations.size() != formsNeeded.value(message.id))
            faults.append(u"%1: %2 plural forms, %3 needs %4"_s.arg(message.id).arg(message.translations.size())
                              .arg(file.language).arg(formsNeeded.value(message.id)));
        // An empty string equals QString(), so one blank form among several is enough to report
        // the message.
        if (message.translations.isEmpty() || message.translations.contains(QString()))
            faults.append(message.id + u": not translated"_s);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TranslationFilesTest)
#include "tst_translation_files.moc"
