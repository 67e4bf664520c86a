#include "AppFixture.h"

class LaunchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutAccountsAsksForABlogOnlyWhenTheWindowComesUp()
    {
        AppFixture f;
        f.launch();
        QVERIFY(!f.selector.isShown);
        QVERIFY(!f.service());
        QVERIFY(!f.list.isSyncing);
        QCOMPARE(f.prompts.journal, QStringList());
        for (const int times : {1, 2}) { // by a second start, too
            f.app().showMainApplicationWindow();
            QCOMPARE(f.prompts.journal, QStringList("intro"));
            QCOMPARE(f.timesInFront, times);
        }
    }

    void takesTheSelectedAccount()
    {
        AppFixture f;
        f.seedAccount("Blog", "http://first.test");
        f.seedAccount("Blog", f.blog.url()); // as an earlier version let them share a name
        f.changeStore([](ZLManagedObjectContext &context) {
            context.insertSelectedAccount()->account = context.accounts().at(1);
            context.insertSelectedAccount()->account = context.accounts().at(0);
        });
        const QString name = "Blog (blog.test)";
        ZLWordpressPost post;
        post.title = "Of the second";
        QVERIFY(post.saveAtPath(f.files.postPathForBlogURL(name, "7") + "/post.zalmo"));

        f.launch();
        QCOMPARE(f.current().blogName(), name);
        QCOMPARE(f.service()->blogName, name);
        QCOMPARE(f.service()->password, "secret");
        QCOMPARE(f.rows().size(), 1);
        QCOMPARE(f.rows().first()->title, "Of the second");
        QCOMPARE(f.selector.titles(), QStringList({" Blog", " " + name}));
        QCOMPARE(f.selector.title, name);
        QCOMPARE(f.selector.selected, 2);
        QVERIFY(f.selector.isShown);
        f.current().setSelectedAccount(f.accounts().at(0));
        f.quit();
        QCOMPARE(f.storedSelection(), "Blog"); // and no other any more
    }

    void onlyThePasswordWaitsForTheKeychain()
    {
        AppFixture f;
        f.blog.addPost("Hello", "<p>world</p>");
        f.isKeychainLocked = true;
        f.launchWithBlog();
        QVERIFY(f.selector.isShown);
        ZLWordpressService *const service = f.service();
        QVERIFY(service && service->password.isNull());
        QCOMPARE(service->postContentForZalmoEditor("<p>one</p><p>two</p>").pieces.size(), 2);
        f.app().rounds().syncAllBlogs();
        QCOMPARE(f.blog.calls.size(), 0);
        QTRY_VERIFY(f.rowTitled("Hello"));
        QCOMPARE(f.service(), service);
        QCOMPARE(service->password, "secret");
        QCOMPARE(f.prompts.journal, QStringList());
    }

    void oneBlogDoesNotWaitForThePasswordOfAnother()
    {
        AppFixture f;
        f.other.addPost("Hello", "<p>world</p>");
        f.damagedItem = ZLWordpressService::keychainAccount("ada", f.blog.url());
        f.start(true);
        QTRY_COMPARE(f.postFiles("Other").size(), 1);
        QVERIFY(f.prompts.login.isShown()); // the current blog's
        QCOMPARE(f.blog.calls.size(), 0);
    }

    void takesTheLoginOutOfAnAddress()
    {
        AppFixture f;
        f.seedAccount("Blog", "http://blog.test", {});
        const QString service = ZLWordpressService::keychainService();
        f.secrets->insert({service, "ada::http://grace:hidden@blog.test"}, "secret");
        f.runOnStore("UPDATE Account SET url = 'http://grace:hidden@blog.test'"); // by an earlier version
        f.launch();
        f.waitForRound();
        QCOMPARE(f.service()->password, "secret");
        QCOMPARE(f.service()->blogApiURL(), QUrl("http://blog.test/xmlrpc.php"));
        QCOMPARE(f.secrets->keys(), (QList<QPair<QString, QString>>{{service, "ada::http://blog.test"}}));
        f.quit();
        f.changeStore(
            [](ZLManagedObjectContext &context) { QCOMPARE(context.accounts().first()->url, "http://blog.test"); });
    }

    void opensThePostThatWasOpen()
    {
        AppFixture f;
        f.launchWithBlog();
        const QUrl file = f.writePost("Mine", "<p>x</p>")->localPost->localFile;
        f.compose.document = f.documentOf(file);
        QVERIFY(QCoro::waitFor(f.app().applicationShouldTerminate()));
        f.quit();
        f.launch();
        QCOMPARE(f.list.selectedFile, file);
        f.app().applicationDidResignActive(); // with a blank screen
        f.quit();
        f.list.selectedFile.clear();
        f.launch();
        QVERIFY(f.list.selectedFile.isEmpty());
    }

    void countsNothingWhileThatIsOff()
    {
        for (const bool isOn : {false, true}) {
            AppFixture f;
            ZLDefaults(f.folder.filePath("preferences.ini")).setObjectForKey(isOn, "sendAnonymousData");
            f.launch();
            f.connectBlog();
            QCOMPARE(f.defaults->objectForKey("telemetryUser").toMap().value("BlogsConnected").toInt(), isOn ? 1 : 0);
        }
    }

    void decidesOnLoginAndRound_data()
    {
        // The password; whether to log in by itself, -1: never said; whether there are preferences at all; whether
        // the login is asked for; and the calls that the first round makes for posts.
        const TestTable<QString, int, bool, bool, int> row;
        row("password, automatic", "secret", 1, true, false, 2);
        row("password, not automatic, synchronised all the same", "secret", 0, true, true, 2);
        row("password, never said", "secret", -1, true, true, 0);
        row("no password", {}, 1, true, true, 0);
        row("new preferences log in by themselves", "secret", 1, false, false, 2);
    }

    void decidesOnLoginAndRound()
    {
        const auto [password, automatic, hasPreferences, asks, calls] = testRow<QString, int, bool, bool, int>();
        AppFixture f;
        f.seedAccount("Blog", f.blog.url(), password);
        f.runOnStore("UPDATE AccountPreferences SET login_automatically = "
            + (automatic < 0 ? "NULL" : QString::number(automatic)));
        if (!hasPreferences)
            f.changeStore([](ZLManagedObjectContext &context) { context.accounts().first()->preferences.reset(); });
        f.launch();
        QCOMPARE(f.prompts.journal, asks ? QStringList("login: ada/@Blog on blog.test") : QStringList());
        f.waitForRound();
        QTRY_COMPARE(f.blog.count("wp.getPosts"), calls);
        QVERIFY(!password.isNull() || f.blog.calls.isEmpty());
    }

    void goesOnWithoutAStore()
    {
        AppFixture f;
        const QString path = f.files.applicationFilesDirectory();
        writeFile(path);
        f.launch();
        QCOMPARE(f.prompts.journal.value(0),
            "error: Expected a folder to store application data, found a file (" + path + ").");
        QCOMPARE(f.prompts.journal.value(1), "alert: Failed to initialize the store");
        QCOMPARE(f.accounts().size(), 0);
    }

    void saysOnceThatThereIsNoKeychain()
    {
        AppFixture f;
        f.hasSecretService = false;
        f.launch();
        f.connectBlog();
        QTRY_COMPARE(f.prompts.journal.filter("keychain").size(), 1);
        // The password holds for this session.
        f.app().rounds().syncAllBlogs();
        QTRY_COMPARE(f.blog.count("wp.getPosts"), 4);
        QCOMPARE(f.prompts.journal.filter("keychain").size(), 1);
        f.quit();
        // And is asked for at the next start.
        f.launch();
        QVERIFY(f.prompts.login.isShown());
    }

    void findsTheIconOfTheBlogItself_data()
    {
        using Map = QMap<QString, FakeAnswer>;
        const TestTable<Map, bool, QStringList> row; // the pages of the blog, whether it is found, what is asked
        const QString first = "http://site.test/blog/?favicon=1", second = "http://site.test/favicon.ico";
        const QString icon = "http://site.test/uploads/icon.png", far = "http://far.test/icon.png";
        const FakeAnswer picture{200, "\x89PNG picture"};
        row("at once", {{first, picture}}, true, {first});
        row("sent on", {{first, {.status = 302, .location = icon}}, {icon, picture}}, true, {first, icon});
        row("the old place", {{second, picture}}, true, {first, second});
        row("not to another host", {{first, {.status = 302, .location = far}}}, false, {first, second});
        row("in a circle", {{first, {.status = 302, .location = first}}}, false, {first, first, first, first, second});
        row("pages instead of pictures", {{first, {200, "<html>sorry"}}, {second, {200, "<svg/>"}}}, false,
            {first, second});
        row("too large", {{first, {200, picture.body + QByteArray(2'000'000, ' ')}}}, false, {first, second});
    }

    void findsTheIconOfTheBlogItself()
    {
        using Map = QMap<QString, FakeAnswer>;
        const auto [pages, isFound, asked] = testRow<Map, bool, QStringList>();
        AppFixture f;
        FixedHost site({404}), far({200, "\x89PNG picture"});
        site.pages = pages;
        f.network.addHost("site.test", site);
        f.network.addHost("far.test", far);
        f.seedAccount("Blog", "http://site.test/blog", QString());
        f.launch();
        const QString path = f.files.faviconPathWithBlogName("Blog");
        QTRY_VERIFY(QFile::exists(path));
        QCOMPARE(site.asked, asked);
        QCOMPARE(far.asked, QStringList());
        QCOMPARE(contentsOf(path) == "\x89PNG picture", isFound);
        QVERIFY(contentsOf(path).startsWith("\x89PNG")); // the built-in one, so that nobody is asked again
        if (isFound)
            QCOMPARE(f.selector.items.first().imagePath, path);
    }
};

static const RegisteredTest<LaunchTest> registered;

#include "LaunchTest.moc"
