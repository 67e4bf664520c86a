#include "AppFixture.h"

#include <QCoroTask>

class LaunchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutAccountsAsksForABlogOnlyWhenTheWindowComesUp()
    {
        AppFixture fixture;
        fixture.launch();
        QVERIFY(!fixture.selector.isShown);
        QVERIFY(!fixture.service());
        QVERIFY(!fixture.list.isSyncing);
        QCOMPARE(fixture.prompts.journal, QStringList());
        fixture.app().showMainApplicationWindow();
        QCOMPARE(fixture.prompts.journal, QStringList{u"intro"_qs});
        QCOMPARE(fixture.timesInFront, 1);
        fixture.app().showMainApplicationWindow(); // a second start
        QCOMPARE(fixture.timesInFront, 2);
        QCOMPARE(fixture.prompts.journal.size(), 1);
    }

    void takesTheSelectedAccount()
    {
        AppFixture fixture;
        fixture.seedAccount(u"First"_qs, u"http://first.test"_qs);
        fixture.seedAccount(u"Second"_qs, fixture.blog.url());
        fixture.changeStore([](ZLManagedObjectContext &context) {
            context.insertSelectedAccount()->account = context.accounts().at(1);
        });
        const QString file = fixture.files.postPathForBlogURL(u"Second"_qs, u"7"_qs) + u"/post.zalmo"_qs;
        ZLWordpressPost post;
        post.title = u"Of the second"_qs;
        QVERIFY(post.saveAtPath(file).has_value());

        fixture.launch();
        QCOMPARE(fixture.app().currentBlog().blogName(), u"Second"_qs);
        QCOMPARE(fixture.rows().size(), 1);
        QCOMPARE(fixture.rows().first()->title, u"Of the second"_qs);
        QCOMPARE(fixture.selector.titles(), (QStringList{u" First"_qs, u" Second"_qs}));
        QCOMPARE(fixture.selector.title, u"Second"_qs);
        QCOMPARE(fixture.selector.selected, 2);
        QVERIFY(fixture.selector.isShown);
        QCOMPARE(fixture.service()->password, u"secret"_qs);
    }

    void onlyThePasswordWaitsForTheKeychain()
    {
        AppFixture fixture;
        fixture.blog.addPost(u"Hello"_qs, u"<p>world</p>"_qs);
        fixture.seedAccount(u"Blog"_qs, fixture.blog.url());
        fixture.isKeychainLocked = true;
        fixture.launch();
        QVERIFY(fixture.selector.isShown);
        ZLWordpressService *const service = fixture.service();
        QVERIFY(service && service->password.isNull());
        QCOMPARE(service->postContentForZalmoEditor(u"<p>one</p><p>two</p>"_qs).pieces.size(), 2);
        fixture.app().rounds().syncAllBlogs();
        QCOMPARE(fixture.blog.calls.size(), 0);
        QTRY_VERIFY(fixture.rowTitled(u"Hello"_qs));
        QCOMPARE(fixture.service(), service);
        QCOMPARE(service->password, u"secret"_qs);
        QCOMPARE(fixture.prompts.journal, QStringList());
    }

    void oneBlogDoesNotWaitForThePasswordOfAnother()
    {
        AppFixture fixture;
        fixture.other.addPost(u"Hello"_qs, u"<p>world</p>"_qs);
        fixture.seedAccount(u"First"_qs, fixture.blog.url());
        fixture.seedAccount(u"Second"_qs, fixture.other.url());
        fixture.damagedItem = ZLWordpressService::keychainAccount(u"ada"_qs, fixture.blog.url());
        fixture.launch();
        QTRY_COMPARE(fixture.postFiles(u"Second"_qs).size(), 1);
        QVERIFY(fixture.prompts.login.isShown()); // the current blog's
        QCOMPARE(fixture.blog.calls.size(), 0);
    }

    void takesTheLoginOutOfAnAddress()
    {
        AppFixture fixture;
        fixture.seedAccount(u"Blog"_qs, u"http://blog.test"_qs, {});
        const QString service = ZLWordpressService::keychainService();
        fixture.secrets->insert({service, u"ada::http://grace:hidden@blog.test"_qs}, u"secret"_qs);
        fixture.runOnStore(u"UPDATE Account SET url = 'http://grace:hidden@blog.test'"_qs); // by an earlier version
        fixture.launch();
        QTRY_VERIFY(!fixture.list.isSyncing);
        QCOMPARE(fixture.service()->password, u"secret"_qs);
        QCOMPARE(fixture.service()->blogApiURL(), QUrl(u"http://blog.test/xmlrpc.php"_qs));
        QCOMPARE(fixture.secrets->keys(), (QList<QPair<QString, QString>>{{service, u"ada::http://blog.test"_qs}}));
        fixture.quit();
        fixture.changeStore(
            [](ZLManagedObjectContext &context) { QCOMPARE(context.accounts().first()->url, u"http://blog.test"_qs); });
    }

    void opensThePostThatWasOpen()
    {
        AppFixture fixture;
        fixture.launchWithBlog();
        const PostPtr post = fixture.writePost(u"Mine"_qs, u"<p>x</p>"_qs);
        const QUrl file = post->localPost->localFile;
        fixture.compose.document =
            QCoro::waitFor(fixture.app().documentController().openDocumentWithContentsOfURL(file)).value();
        QVERIFY(QCoro::waitFor(fixture.app().applicationShouldTerminate()));
        fixture.quit();
        fixture.launch();
        QCOMPARE(fixture.list.selectedFile, file);
        fixture.app().applicationDidResignActive(); // with a blank screen
        fixture.quit();
        fixture.list.selectedFile.clear();
        fixture.launch();
        QVERIFY(fixture.list.selectedFile.isEmpty());
    }

    void separatesBlogsThatSharedAName()
    {
        AppFixture fixture;
        fixture.seedAccount(u"Blog"_qs, fixture.blog.url());
        fixture.seedAccount(u"Blog"_qs, fixture.other.url());
        fixture.launch();
        QCOMPARE(fixture.selector.titles(), (QStringList{u" Blog"_qs, u" Blog (other.test)"_qs}));
        QCOMPARE(fixture.app().services().serviceOf(fixture.accounts().at(1))->blogName, u"Blog (other.test)"_qs);
    }

    void countsNothingWhileThatIsOff()
    {
        for (const bool isOn : {false, true}) {
            AppFixture fixture;
            ZLDefaults(fixture.folder.filePath(u"preferences.ini"_qs)).setObjectForKey(isOn, u"sendAnonymousData"_qs);
            fixture.launch();
            fixture.connectBlog();
            QCOMPARE(fixture.defaults->objectForKey(u"telemetryUser"_qs).toMap().value(u"BlogsConnected"_qs).toInt(),
                isOn ? 1 : 0);
        }
    }

    void decidesOnLoginAndRound_data()
    {
        QTest::addColumn<bool>("hasPassword");
        QTest::addColumn<int>("logsInAutomatically"); // -1: the attribute is absent
        QTest::addColumn<bool>("asks");
        QTest::addColumn<int>("calls"); // that the first round makes for posts
        QTest::newRow("password, automatic") << true << 1 << false << 2;
        QTest::newRow("password, not automatic, synchronised all the same") << true << 0 << true << 2;
        QTest::newRow("password, never said") << true << -1 << true << 0;
        QTest::newRow("no password") << false << 1 << true << 0;
    }

    void decidesOnLoginAndRound()
    {
        QFETCH(bool, hasPassword);
        QFETCH(int, logsInAutomatically);
        QFETCH(bool, asks);
        QFETCH(int, calls);
        AppFixture fixture;
        fixture.seedAccount(u"Blog"_qs, fixture.blog.url(), hasPassword ? u"secret"_qs : QString());
        fixture.changeStore([&](ZLManagedObjectContext &context) {
            auto &automatic = context.accounts().first()->preferences->login_automatically;
            automatic = logsInAutomatically < 0 ? std::nullopt : std::optional<bool>(logsInAutomatically == 1);
        });
        fixture.launch();
        QCOMPARE(fixture.prompts.login.isShown(), asks);
        if (asks)
            QCOMPARE(fixture.prompts.journal, QStringList{u"login: ada/@Blog on blog.test"_qs});
        QTRY_VERIFY(!fixture.list.isSyncing);
        QTRY_COMPARE(fixture.blog.count(u"wp.getPosts"_qs), calls);
        if (!hasPassword)
            QCOMPARE(fixture.blog.calls.size(), 0);
    }

    void completesMissingPreferences()
    {
        AppFixture fixture;
        fixture.seedAccount(u"Blog"_qs, fixture.blog.url());
        fixture.changeStore([](ZLManagedObjectContext &context) { context.accounts().first()->preferences.reset(); });
        fixture.launch();
        QVERIFY(!fixture.prompts.login.isShown()); // new preferences log in by themselves
        fixture.quit();
        fixture.changeStore(
            [](ZLManagedObjectContext &context) { QVERIFY(context.accounts().first()->preferences != nullptr); });
    }

    void keepsOneSelectedAccount()
    {
        AppFixture fixture;
        fixture.seedAccount(u"First"_qs, u"http://first.test"_qs);
        fixture.seedAccount(u"Second"_qs, u"http://second.test"_qs);
        fixture.changeStore([](ZLManagedObjectContext &context) {
            context.insertSelectedAccount()->account = context.accounts().at(1);
            context.insertSelectedAccount()->account = context.accounts().at(0);
        });
        fixture.launch();
        QCOMPARE(fixture.app().currentBlog().blogName(), u"Second"_qs);
        fixture.app().currentBlog().setSelectedAccount(fixture.accounts().at(0));
        fixture.quit();
        QCOMPARE(fixture.storedSelection(), u"First"_qs);
    }

    void startsTheOwedRoundWhenTheConnectionComesBack()
    {
        AppFixture fixture;
        fixture.seedAccount(u"Blog"_qs, fixture.blog.url());
        fixture.blog.addPost(u"Hello"_qs, u"<p>world</p>"_qs);
        fixture.reachability.reachable = false;
        fixture.launch();
        QVERIFY(!fixture.list.isSyncing);
        QCOMPARE(fixture.blog.count(u"wp.getPosts"_qs), 0);

        fixture.reachability.plugIn();
        QVERIFY(fixture.list.isSyncing);
        QTRY_VERIFY(!fixture.list.isSyncing);
        QVERIFY(fixture.rowTitled(u"Hello"_qs));

        // Nothing is owed any more.
        const int asked = fixture.blog.count(u"wp.getPosts"_qs);
        fixture.reachability.pullOut();
        fixture.reachability.plugIn();
        QCOMPARE(fixture.blog.count(u"wp.getPosts"_qs), asked);
    }

    void goesOnWithoutAStore()
    {
        AppFixture fixture;
        const QString path = fixture.files.applicationFilesDirectory();
        writeFile(path);

        fixture.launch();
        QCOMPARE(fixture.prompts.journal.value(0),
            u"error: Expected a folder to store application data, found a file (%1)."_qs.arg(path));
        QCOMPARE(fixture.prompts.journal.value(1), u"alert: Failed to initialize the store"_qs);
        QCOMPARE(fixture.accounts().size(), 0);
    }

    void saysOnceThatThereIsNoKeychain()
    {
        AppFixture fixture;
        fixture.hasSecretService = false;
        fixture.launch();
        fixture.connectBlog();
        QTRY_COMPARE(fixture.prompts.journal.filter(u"keychain"_qs).size(), 1);
        // The password holds for this session.
        fixture.app().rounds().syncAllBlogs();
        QTRY_COMPARE(fixture.blog.count(u"wp.getPosts"_qs), 4);
        QCOMPARE(fixture.prompts.journal.filter(u"keychain"_qs).size(), 1);
        fixture.quit();
        // And is asked for at the next start.
        fixture.prompts.takeJournal();
        fixture.launch();
        QVERIFY(fixture.prompts.login.isShown());
    }
};

static const RegisteredTest<LaunchTest> registered;

#include "LaunchTest.moc"
