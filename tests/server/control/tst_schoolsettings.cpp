// SPDX-FileCopyrightText: 2026 Kestrix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The console's place in the school: its setting stored and in force, the
// password entry written into libpq's file, and what the console says
// while exams wait for a server that does not answer.
#include "postgrescluster.h"
#include "testfiles.h"

#include "archive/pgpassfile.h"
#include "control/schoolcontroller.h"
#include "settings/consolepreferences.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using console::SchoolController;
using console::SchoolSetting;
using console::SchoolSettings;

class TestSchoolSettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { qunsetenv("KESTRIX_ARCHIVE"); }

    void storedAndInForce()
    {
        QTemporaryDir dir;
        const SchoolSettings settings(dir.path());
        // Nothing stored: this computer, named by its machine and account.
        QCOMPARE(settings.inForce(),
                 (SchoolSetting {
                         {}, SchoolSettings::defaultLab(), SchoolSettings::defaultTeacher() }));
        const SchoolSetting chosen { u" postgresql://kestrix@10.0.0.5/school "_qs, u"三号机房"_qs,
                                     u"李老师"_qs };
        QCOMPARE(settings.save(chosen), QString());
        QCOMPARE(settings.inForce(),
                 (SchoolSetting { u"postgresql://kestrix@10.0.0.5/school"_qs, u"三号机房"_qs,
                                  u"李老师"_qs }));
        QCOMPARE(ConsolePreferences(dir.path()).school(),
                 (SchoolSetting { u"postgresql://kestrix@10.0.0.5/school"_qs, u"三号机房"_qs,
                                  u"李老师"_qs }));
        // The environment's place over the stored one.
        qputenv("KESTRIX_ARCHIVE", "postgresql://it@server/all");
        QVERIFY(SchoolSettings::placeFromEnvironment());
        QCOMPARE(settings.inForce().place, u"postgresql://it@server/all"_qs);
        QCOMPARE(settings.inForce().lab, u"三号机房"_qs);
        // Refused, and what was stored stays.
        QVERIFY(!settings.save({ u"/srv/cjda.db"_qs, {}, {} }).isEmpty());
        QVERIFY(!settings.save({ {}, u"机房😀"_qs, {} }).isEmpty());
        qunsetenv("KESTRIX_ARCHIVE");
        QCOMPARE(settings.inForce().place, u"postgresql://kestrix@10.0.0.5/school"_qs);
    }

    void passwordEntryReplacedAndPrivate()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"postgresql/pgpass.conf"_qs);
        QCOMPARE(
                pgpassfile::writeEntry(file, u"postgresql://kestrix@10.0.0.5/school"_qs, u"a:b"_qs),
                QString());
        QVERIFY(QDir().mkpath(dir.path()));
        QVERIFY(writeFile(file, readFile(file) + "other:5432:*:someone:secret\n"));
        QCOMPARE(pgpassfile::writeEntry(file, u"postgresql://kestrix@10.0.0.5/school"_qs,
                                        u"新\\口令"_qs),
                 QString());
        QCOMPARE(QString::fromUtf8(readFile(file)),
                 u"other:5432:*:someone:secret\n10.0.0.5:5432:school:kestrix:新\\\\口令\n"_qs);
#ifdef Q_OS_UNIX
        // Windows keeps a user's files in their own profile instead.
        QCOMPARE(QFile::permissions(file) & 0x0077, QFileDevice::Permissions());
#endif
        QVERIFY(!pgpassfile::writeEntry(file, u"postgresql://10.0.0.5/school"_qs, u"x"_qs)
                         .isEmpty());
    }

    // An address an earlier version stored with its password: a password
    // file that cannot be written leaves it as it was; then the password
    // goes into libpq's file and out of the stored address, the teacher told once.
    void storedPasswordMovedOut()
    {
        QTemporaryDir dir;
        const QString old = u"postgresql://lab3:p%3Aw@10.0.0.5/school?password=p%3Aw&a=b"_qs;
        QVERIFY(writeFile(dir.filePath(u"archive.txt"_qs), old.toLatin1() + "\r\n\r\n"));
        QVERIFY(writeFile(dir.filePath(u"blocked"_qs), "a file, not a folder"));
        const SchoolSettings settings(dir.path());
        QVERIFY(settings.movePasswordOut(dir.filePath(u"blocked/pgpass"_qs))
                        .endsWith(u"地址暂时保持原样。"_qs));
        QCOMPARE(ConsolePreferences(dir.path()).school(), (SchoolSetting { old, {}, {} }));
        const QString passFile = dir.filePath(u"pgpass"_qs);
        QCOMPARE(settings.movePasswordOut(passFile),
                 u"kestrix.ini 中保存的学校存档地址含有口令，谁都能读到。口令已移到只有本账号能读的"
                 "口令文件 %1，地址中不再有口令。"_qs.arg(QDir::toNativeSeparators(passFile)));
        QCOMPARE(ConsolePreferences(dir.path()).school(),
                 (SchoolSetting { u"postgresql://lab3@10.0.0.5/school?a=b"_qs, {}, {} }));
        QCOMPARE(readFile(passFile), QByteArray("10.0.0.5:5432:school:lab3:p\\:w\n"));
        QCOMPARE(settings.movePasswordOut(passFile), QString());
    }

    // An address with a password is refused however it holds it, nothing
    // stored; the address without it connects once the password is in libpq's file.
    void passwordNeverStoredInTheAddress_data()
    {
        QTest::addColumn<QString>("withPassword");
        QTest::newRow("before the host") << u"postgresql://lab3:pw@127.0.0.1:%1/%2"_qs;
        QTest::newRow("as an option") << u"postgresql://lab3@127.0.0.1:%1/%2?password=pw"_qs;
    }

    void passwordNeverStoredInTheAddress()
    {
        QFETCH(QString, withPassword);
        PostgresCluster cluster;
        const QUrl owner(cluster.newDatabase());
        const QString database = owner.path().mid(1);
        QVERIFY(ExamArchive(ArchivePlace::fromText(owner.toString())).isOpen());
        QCOMPARE(cluster.run(database,
                             u"CREATE ROLE lab3 LOGIN PASSWORD 'pw' IN ROLE kestrix_labs"_qs),
                 QString());
        QTemporaryDir dir;
        const SchoolSettings settings(dir.path());
        QVERIFY(settings.save({ withPassword.arg(owner.port()).arg(database), {}, {} })
                        .startsWith(
                                u"数据库地址中不能写口令（地址保存在 kestrix.ini 中，谁都能读到）"_qs));
        QVERIFY(!QFile::exists(dir.filePath(ConsolePreferences::fileName())));
        const QString stripped = withPassword.arg(owner.port())
                                         .arg(database)
                                         .remove(u":pw"_qs)
                                         .remove(u"?password=pw"_qs);
        QCOMPARE(settings.save({ stripped, u"L"_qs, u"T"_qs }), QString());
        QCOMPARE(ConsolePreferences(dir.path()).school(),
                 (SchoolSetting { stripped, u"L"_qs, u"T"_qs }));
        QVERIFY(SchoolController::testConnection(stripped).contains(u"拒绝了登录"_qs));
        QCOMPARE(SchoolController::writePassword(stripped, u"pw"_qs), QString());
        QCOMPARE(SchoolController::testConnection(stripped),
                 u"连接成功：学校存档 %1 可以使用。"_qs.arg(stripped));
    }

    // A server that refuses at once, and one that takes the connection and
    // never answers: the console waits for neither, says that the exam
    // waits once the send has ended, and quits without waiting out more
    // than the connection's timeout, the exam still in the file.
    void waitingExamsSaidWhileTheServerIsAway_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("refusing") << false;
        QTest::newRow("silent") << true;
    }

    void waitingExamsSaidWhileTheServerIsAway()
    {
        QFETCH(bool, silent);
        QTemporaryDir dir;
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        if (!silent)
            server.close();
        QCOMPARE(SchoolSettings(dir.path())
                         .save({ QStringLiteral("postgresql://kestrix@127.0.0.1:%1/school")
                                         .arg(port),
                                 u"三号机房"_qs,
                                 {} }),
                 QString());
        ExamArchive local(dir.filePath(u"cjda.db"_qs));
        ExamSitting sitting;
        sitting.key = u"k"_qs;
        sitting.examMinutes = 10;
        QCOMPARE(local.keep(sitting, {}).problem, QString());
        auto school = std::make_unique<SchoolController>(local, dir.path());
        QVERIFY(school->sendsToSchool());
        QSignalSpy ended(school.get(), &SchoolController::sendEnded);
        QElapsedTimer clock;
        clock.start();
        school->send();
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(school->isSending());
        QCOMPARE(school->status(), u"1 场考试尚未上传到学校存档"_qs);
        if (silent) {
            QVERIFY(server.waitForNewConnection(5000));
            school.reset();
            QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(ended.size(), 0);
            QCOMPARE(local.waiting().value, QVector<qint64> { 1 });
            return;
        }
        QVERIFY(ended.wait(8000));
        QCOMPARE(ended.first().first().value<SchoolOutbox::Report>().waiting, 1);
        QVERIFY(!school->isSending());
        QVERIFY2(school->status().startsWith(
                         u"1 场考试尚未上传到学校存档（学校存档 postgresql://"_qs)
                         && school->status().contains(u"无法连接"_qs),
                 qPrintable(school->status()));
        QVERIFY(SchoolController::testConnection(u"/srv/cjda.db"_qs).contains(u"postgresql://"_qs));
    }
};

QTEST_GUILESS_MAIN(TestSchoolSettings)
#include "tst_schoolsettings.moc"
