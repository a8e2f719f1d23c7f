// SPDX-License-Identifier: MIT
// Start at login: the switch writes, hides or removes the XDG autostart entry, and reads the files
// every time, so a change by hand shows at once. Runs against a temporary XDG_CONFIG_HOME and
// XDG_CONFIG_DIRS.
#include "autostart_entry.h"
#include "panel_harness.h"
#include "required_tools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Also the name of the entry's file, autostart/org.pelorin.Pelorin.desktop, in both the user's and
// the system's directory.
const QString applicationId = u"org.pelorin.Pelorin"_s;

// A file that is missing reads as empty text, which lets a test compare a system entry that was
// never written with its empty expected text.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Makes the parent directories and replaces what the file held. A failed QVERIFY leaves only this
// helper: the test is marked as failed, but its caller runs on.
void writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace

// Every test starts from two empty directories made by init(), one for the user's entries and one
// for the system's. The tests build an AutostartEntry on them, change files through it or behind
// its back, and compare the files with what it reports.
class AutostartTest : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init() can swap in a new directory; the old one is deleted with its
    // contents at that moment.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_system;

    [[nodiscard]] QString systemEntry() const { return m_system->filePath(u"autostart/"_s + applicationId + u".desktop"_s); }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so no entry is left over from
    // the one before. The two variables also keep the tests away from the real autostart directory
    // of whoever runs them.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        m_system = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_home->path().toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_system->path().toLocal8Bit());
    }

    // With a system entry, deleting the user's file would bring the system's back into force. Off
    // then has to be a user file of the same name that says Hidden=true.
    void switchWritesHidesOrRemovesTheEntry_data()
    {
        QTest::addColumn<QString>("systemEntryText");
        QTest::addColumn<bool>("userEntryStaysWhenOff");
        QTest::addRow("no system entry: off removes ours") << QString() << false;
        QTest::addRow("system entry: off hides it with ours")
            << u"[Desktop Entry]\nType=Application\nName=Pelorin\nExec=pelorin\n"_s << true;
    }

    void switchWritesHidesOrRemovesTheEntry()
    {
        QFETCH(QString, systemEntryText);
        QFETCH(bool, userEntryStaysWhenOff);
        if (!systemEntryText.isEmpty())
            writeFile(systemEntry(), systemEntryText);

        AutostartEntry entry(applicationId, u"pelorin"_s);
        QCOMPARE(entry.userEntryPath(), m_home->filePath(u"autostart/org.pelorin.Pelorin.desktop"_s));
        // A system entry alone already counts as on, before the user has any file.
        QCOMPARE(entry.isEnabled(), !systemEntryText.isEmpty());
        QSignalSpy changed(&entry, &AutostartEntry::isEnabledChanged);

        // In the first row there is no user file yet, and switching off must still succeed.
        QVERIFY(entry.write(false));
        QVERIFY(!entry.isEnabled());
        QCOMPARE(QFile::exists(entry.userEntryPath()), userEntryStaysWhenOff);
        if (userEntryStaysWhenOff)
            QVERIFY(readFile(entry.userEntryPath()).contains(u"\nHidden=true\n"_s));

        // Switching on has to replace the hiding file from the step before, so no Hidden line may
        // be left in the new text.
        QVERIFY(entry.write(true));
        QVERIFY(entry.isEnabled());
        const QString text = readFile(entry.userEntryPath());
        QVERIFY(text.startsWith(u"[Desktop Entry]\n"_s));
        QVERIFY(text.contains(u"\nExec=pelorin\n"_s));
        QVERIFY(!text.contains(u"Hidden"_s));
        // In the first row the entry is off from the start and flips only once, yet two signals
        // are expected. Listeners should read isEnabled() again on each signal and not count
        // flips.
        QVERIFY(changed.size() >= 2);
        // The system's file is never ours to change.
        QCOMPARE(readFile(systemEntry()), systemEntryText);
    }

    void stateFollowsChangesByHand()
    {
        AutostartEntry entry(applicationId, u"pelorin"_s);
        QSignalSpy changed(&entry, &AutostartEntry::isEnabledChanged);
        QVERIFY(!entry.isEnabled());

        // The autostart directory does not exist yet: making it and the file is still noticed.
        writeFile(entry.userEntryPath(), u"[Desktop Entry]\nType=Application\nExec=pelorin\n"_s);
        // QTRY_VERIFY runs the event loop while it waits, which the file watch needs to deliver
        // its change.
        QTRY_VERIFY(changed.size() >= 1);
        QVERIFY(entry.isEnabled());

        // Read afresh at every ask, so an edit shows even before the watch reports it.
        writeFile(entry.userEntryPath(), u"[Desktop Entry]\nType=Application\nExec=pelorin\nX-GNOME-Autostart-enabled=false\n"_s);
        // No event loop has run since the edit, so the right answer can come only from reading the
        // file.
        QVERIFY(!entry.isEnabled());
        changed.clear();
        QVERIFY(QFile::remove(entry.userEntryPath()));
        QTRY_VERIFY(changed.size() >= 1);
        QVERIFY(!entry.isEnabled());
    }

    void entryThatCannotBeWrittenLeavesTheSwitchOff()
    {
        // A file where the autostart directory should be.
        writeFile(m_home->filePath(u"autostart"_s), u"not a directory"_s);
        AutostartEntry entry(applicationId, u"pelorin"_s);
        // Has to stand before the call that warns. Qt Test also fails the test if the warning
        // never comes, so the message itself is checked.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"cannot write the autostart entry"_s));
        QVERIFY(!entry.write(true));
        QVERIFY(!entry.isEnabled());
    }

    void cardSwitchWritesTheEntryAndFollowsIt()
    {
        // Declared before the card, so it is destroyed after it and the QML never holds a dead
        // entry.
        AutostartEntry entry(applicationId, u"pelorin"_s);
        PanelHarness card;
        QQuickView &view = card.view;
        QVERIFY2(card.loadFile(u"StartAtLoginCard.qml"_s,
                               {{u"entry"_s, QVariant::fromValue<QObject *>(&entry)}, {u"width"_s, 400}}),
                 qPrintable(card.errors()));
        view.resize(400, int(card.root()->implicitHeight()));
        QVERIFY(card.showAndWait());
        QQuickItem *toggle = card.item(u"startAtLoginSwitch"_s);
        QVERIFY(toggle);
        QCOMPARE(toggle->property("text").toString(), u"Start at Login"_s);
        QVERIFY(!toggle->property("checked").toBool());

        // Space on the focused switch writes the entry.
        toggle->forceActiveFocus(Qt::TabFocusReason);
        // The key goes to the item with focus, so the switch must have been given focus first.
        QTest::keyClick(&view, Qt::Key_Space);
        QTRY_VERIFY(QFile::exists(entry.userEntryPath()));
        QVERIFY(toggle->property("checked").toBool());
        QTest::qWait(300);
        const QString screenshots = QDir(QStringLiteral(PELORIN_SCREENSHOT_DIR)).absolutePath();
        // Saving does not create directories, so without this the picture could not be written on
        // a first run.
        QDir().mkpath(screenshots);
        QVERIFY(view.grabWindow().save(screenshots + u"/settings-start-at-login.png"_s));

        // Removed by hand: the switch follows.
        QVERIFY(QFile::remove(entry.userEntryPath()));
        // Nobody touches the switch here: it has to follow the entry even after a key press has
        // changed its state.
        QTRY_VERIFY(!toggle->property("checked").toBool());

        // A write that fails leaves the switch showing the truth, off.
        writeFile(m_home->filePath(u"autostart-blocker"_s), QString());
        // rmdir removes only an empty directory, which it is now that the entry is gone. The
        // blocking file was written under another name because this directory still held the name
        // it needs.
        QVERIFY(QDir(m_home->path()).rmdir(u"autostart"_s));
        QVERIFY(QFile::rename(m_home->filePath(u"autostart-blocker"_s), m_home->filePath(u"autostart"_s)));
        // The switch was off before the key press too, so this expected warning is what shows that
        // a write was really tried.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"cannot write the autostart entry"_s));
        QTest::keyClick(&view, Qt::Key_Space);
        QTRY_VERIFY(!toggle->property("checked").toBool());
    }

    // Covers the reading rules on plain text, with no files: either key can switch an entry off,
    // and only lines in the [Desktop Entry] group count.
    void entryIsActive_data()
    {
        QTest::addColumn<QString>("contents");
        QTest::addColumn<bool>("isActive");
        QTest::addRow("plain entry") << u"[Desktop Entry]\nExec=pelorin\n"_s << true;
        QTest::addRow("Hidden=true") << u"[Desktop Entry]\nExec=pelorin\nHidden=true\n"_s << false;
        QTest::addRow("Hidden=false") << u"[Desktop Entry]\nExec=pelorin\nHidden=false\n"_s << true;
        QTest::addRow("switched off the GNOME way")
            << u"[Desktop Entry]\nExec=pelorin\nX-GNOME-Autostart-enabled=false\n"_s << false;
        QTest::addRow("spaces around the equals sign") << u"[Desktop Entry]\nHidden = true\n"_s << false;
        QTest::addRow("Hidden in another group does not count")
            << u"[Desktop Entry]\nExec=pelorin\n[Desktop Action demo]\nHidden=true\n"_s << true;
        QTest::addRow("commented out") << u"[Desktop Entry]\n#Hidden=true\n"_s << true;
    }

    void entryIsActive()
    {
        QFETCH(QString, contents);
        QFETCH(bool, isActive);
        QCOMPARE(AutostartEntry::entryIsActive(contents), isActive);
    }

    // Quotes are added only where needed. Inside them dollar, quote and backslash each get a
    // backslash: /a$b"c\d/pelorin is written as "/a\$b\"c\\d/pelorin".
    void quoteExecArgument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("quoted");
        QTest::addRow("plain path") << u"/usr/bin/pelorin"_s << u"/usr/bin/pelorin"_s;
        QTest::addRow("space") << u"/opt/my apps/pelorin"_s << u"\"/opt/my apps/pelorin\""_s;
        QTest::addRow("dollar, quote and backslash")
            << u"/a$b\"c\\d/pelorin"_s << u"\"/a\\$b\\\"c\\\\d/pelorin\""_s;
        // A percent sign starts a field code in an Exec line, so a literal one is doubled; that
        // alone calls for no quotes.
        QTest::addRow("percent is not a field code") << u"/100%/pelorin"_s << u"/100%%/pelorin"_s;
    }

    void quoteExecArgument()
    {
        QFETCH(QString, argument);
        QFETCH(QString, quoted);
        QCOMPARE(AutostartEntry::quoteExecArgument(argument), quoted);
    }

    void writtenEntryIsValid()
    {
        PELORIN_REQUIRE_TOOL(u"desktop-file-validate"_s, u"desktop-file-utils"_s);
        // A path with a space puts quotes into the Exec line, so the validator checks the quoting
        // as well.
        AutostartEntry entry(applicationId, AutostartEntry::quoteExecArgument(u"/opt/my apps/pelorin"_s));
        QVERIFY(entry.write(true));
        QProcess validate;
        validate.start(u"desktop-file-validate"_s, {entry.userEntryPath()});
        // False if the program did not start or did not end in time, so the exit code below is
        // read only from a finished run.
        QVERIFY(validate.waitForFinished());
        const QString output = QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
        QVERIFY2(validate.exitCode() == 0 && !output.contains(u"error"_s), qPrintable(output));
    }
};

// The generated main() creates the application object that the Quick view and the waiting checks
// rely on.
QTEST_MAIN(AutostartTest)
#include "tst_autostart.moc"
