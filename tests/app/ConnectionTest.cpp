#include "AppFixture.h"

class ConnectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checksTheAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address"); // null: the intro comes again
        QTest::newRow("without scheme") << u"blog.example"_qs << u"http://blog.example"_qs;
        QTest::newRow("without dot") << u"example"_qs << u"http://example"_qs;
        QTest::newRow("secure") << u"https://blog.example/site"_qs << u"https://blog.example/site"_qs;
        QTest::newRow("white space around") << u"  blog.example\n"_qs << u"http://blog.example"_qs;
        QTest::newRow("a slash at the end stays") << u"http://blog.example/"_qs << u"http://blog.example/"_qs;
        QTest::newRow("port") << u"localhost:8080"_qs << u"http://localhost:8080"_qs;
        QTest::newRow("nothing") << QString(u""_qs) << QString();
        QTest::newRow("blanks only") << u"   "_qs << QString();
        QTest::newRow("blank inside") << u"my blog.example"_qs << QString();
        QTest::newRow("blank in the path") << u"http://blog.example/my blog"_qs << QString();
        QTest::newRow("no host") << u"http://"_qs << QString();
    }

    void checksTheAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        AppFixture fixture;
        fixture.launch();
        fixture.app().connectToBlogURL(typed);
        QCOMPARE(fixture.prompts.journal,
            address.isNull() ? QStringList{u"intro"_qs} : QStringList{u"login: @"_qs + address});
    }

    void savesTheAccountAndFetchesTheBlog()
    {
        AppFixture fixture;
        fixture.blog.addPost(u"Hello"_qs, u"<p>world</p>"_qs);
        fixture.blog.addPost(u"About"_qs, u"<p>me</p>"_qs, u"page"_qs);
        fixture.launch();
        fixture.connectBlog();
        QTRY_COMPARE(fixture.app().posts().size(), 2);
        QCOMPARE(fixture.selector.titles(), QStringList{u" Ada's R&D"_qs});
        QCOMPARE(fixture.selector.selected, 1);
        QVERIFY(fixture.selector.isShown);
        QVERIFY(!fixture.prompts.isConnecting);

        fixture.quit();
        QCOMPARE(fixture.storedSelection(), u"Ada's R&D"_qs);
        fixture.changeStore([&](ZLManagedObjectContext &context) {
            const AccountPtr account = context.accounts().first();
            QCOMPARE(account->name, fixture.blog.user);
            QCOMPARE(account->url, fixture.blog.url());
            QCOMPARE(account->preferences->allow_comments, true);
            QCOMPARE(account->preferences->allow_pingback, false);
            QCOMPARE(account->preferences->use_feature_image, true);
            QCOMPARE(account->preferences->feature_image_width, 150);
            QCOMPARE(account->taxonomies.size(), 1);
        });
        const QPair item(ZLWordpressService::keychainService(),
            ZLWordpressService::keychainAccount(fixture.blog.user, fixture.blog.url()));
        QCOMPARE(fixture.secrets->value(item), fixture.blog.password);

        fixture.prompts.takeJournal();
        fixture.launch();
        QCOMPARE(fixture.app().posts().size(), 2);
        QCOMPARE(fixture.prompts.journal, QStringList());
    }

    void readsTheOptions_data()
    {
        const QString user = u"ada"_qs, typed = u"http://blog.test"_qs;
        const TestTable<QString, XMLRPCValue, QString, QString> row({"option", "value", "alias", "url"});
        row("title with entities", u"blog_title"_qs, u"Tom &amp; Ada&#039;s"_qs, u"Tom & Ada's"_qs, typed);
        row("no title", u"blog_title"_qs, QString(u""_qs), user, typed);
        row("title that climbs out", u"blog_title"_qs, u"../../outside"_qs, user, typed);
        row("title that is no text", u"blog_title"_qs, XMLRPCArray(), user, typed);
        row("the blog's own address", u"blog_url"_qs, u"https://www.blog.test/site"_qs, user,
            u"https://www.blog.test/site"_qs);
        row("address that is none", u"blog_url"_qs, u"javascript:alert(1)"_qs, user, typed);
    }

    void readsTheOptions()
    {
        QFETCH(QString, option);
        QFETCH(XMLRPCValue, value);
        QFETCH(QString, url);
        AppFixture fixture;
        fixture.launch();
        fixture.blog.answerWith(u"wp.getOptions"_qs, XMLRPCStruct{{option, XMLRPCStruct{{u"value"_qs, value}}}});
        fixture.logInto(fixture.blog);
        QTRY_COMPARE(fixture.app().accounts().size(), 1);
        QTEST(fixture.app().getBlogName(), "alias");
        QCOMPARE(fixture.app().selectedAccount()->url, url);
        // What the options do not tell has a workable value.
        QCOMPARE(fixture.app().selectedAccount()->preferences->feature_image_width, 640);
    }

    void showsThatPostsAreBeingFetched_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("they come") << u"release"_qs;
        QTest::newRow("there are none") << u"none"_qs;
        QTest::newRow("the blog fails") << u"fail"_qs;
        QTest::newRow("the user stops") << u"stop"_qs;
    }

    void showsThatPostsAreBeingFetched()
    {
        QFETCH(QString, end);
        AppFixture fixture;
        if (end == u"release")
            fixture.blog.addPost(u"Hello"_qs, u"<p>world</p>"_qs);
        if (end == u"fail")
            fixture.blog.answerWithFault(u"wp.getPosts"_qs, 500, u"broken"_qs);
        else
            fixture.blog.answerLate(u"wp.getPosts"_qs);
        fixture.launch();
        fixture.app().connectToBlogURL(fixture.blog.url());
        fixture.app().didEntryUsernameAndPassword(fixture.blog.user, fixture.blog.password);
        QTRY_COMPARE(fixture.app().accounts().size(), 1);
        QTRY_COMPARE(fixture.list.loadings, 1);
        if (end == u"stop") {
            fixture.app().stopSyncing();
        } else if (end != u"fail") {
            QVERIFY(fixture.list.isLoading);
            QTRY_VERIFY(fixture.network.heldCount() > 0);
            fixture.network.release();
        }
        QTRY_VERIFY(!fixture.list.isLoading);
        fixture.network.release();
        QTRY_VERIFY(!fixture.app().wordpressService()->isSyncing());
    }

    void announcesAndRunsTheFirstRunChainOnce()
    {
        AppFixture fixture;
        fixture.launch();
        fixture.connectBlog();
        QTRY_VERIFY(fixture.prompts.journal.contains(u"get started"_qs));
        QCOMPARE(fixture.prompts.journal.mid(fixture.prompts.journal.size() - 3),
            (QStringList{u"connected: Ada's R&D"_qs, u"connected closes"_qs, u"get started"_qs}));
        fixture.prompts.takeJournal();
        fixture.connectBlog(); // the same blog again makes a second account
        QCOMPARE(fixture.app().accounts().size(), 2);
        QTRY_VERIFY(fixture.prompts.journal.contains(u"connected closes"_qs));
        QVERIFY(!fixture.prompts.journal.contains(u"get started"_qs));
    }

    void findsOldPostsAgain()
    {
        AppFixture fixture;
        fixture.launch();
        fixture.connectBlog();
        QVERIFY(fixture.writePost(u"Mine"_qs, u"<p>kept</p>"_qs));
        fixture.removeAccount(fixture.app().selectedAccount());
        QCOMPARE(fixture.app().posts().size(), 0);
        fixture.prompts.takeJournal();
        fixture.connectBlog();
        QCOMPARE(fixture.app().posts().size(), 1);
    }

    void returnsToTheErrorSheetUntilTheLoginHolds()
    {
        AppFixture fixture;
        fixture.launch();
        const QString url = fixture.blog.url();
        fixture.app().connectToBlogURL(url);
        fixture.app().didEntryUsernameAndPassword(u"ada"_qs, QString());
        QCOMPARE(fixture.prompts.journal.last(), u"login error: ada/@%1"_qs.arg(url));
        fixture.app().didEntryUsernameAndPasswordFromWrongSheet(QString(), u"x"_qs);
        QCOMPARE(fixture.prompts.journal.last(), u"login error: /x@%1"_qs.arg(url));
        QCOMPARE(fixture.blog.calls.size(), 0);
        fixture.app().didEntryUsernameAndPasswordFromWrongSheet(u"ada"_qs, u"wrong"_qs);
        QVERIFY(fixture.prompts.isConnecting);
        QTRY_COMPARE(fixture.prompts.journal.last(), u"login error: ada/wrong@%1"_qs.arg(url));
        QVERIFY(!fixture.prompts.isConnecting);
        fixture.app().didEntryUsernameAndPasswordFromWrongSheet(u"ada"_qs, u"secret"_qs);
        QTRY_COMPARE(fixture.app().accounts().size(), 1);
        fixture.app().didPressedCancelButtonFromWrongSheet();
        QVERIFY(!fixture.prompts.journal.contains(u"intro"_qs)); // only without any account
    }

    void givingUpReturnsToTheEarlierBlog()
    {
        AppFixture fixture;
        fixture.launchWithBlog();
        ZLWordpressService *const before = fixture.app().wordpressService();

        fixture.other.answerLate(u"wp.getOptions"_qs);
        fixture.logInto(fixture.other);
        QTRY_COMPARE(fixture.network.heldCount(), 1);
        fixture.app().cancelConnecting();
        QCOMPARE(fixture.app().wordpressService(), before);
        QCOMPARE(fixture.app().blogURL(), QUrl(fixture.blog.url()));
        QVERIFY(!fixture.prompts.isConnecting);
        QCOMPARE(fixture.prompts.journal.last(), u"intro"_qs);

        fixture.network.release(); // the late answer is nobody's any more
        fixture.app().syncAllBlogs();
        QTRY_VERIFY(!fixture.list.isSyncing);
        QCOMPARE(fixture.app().accounts().size(), 1);
    }

    void cancellingASheetReturnsToTheEarlierBlog_data()
    {
        QTest::addColumn<int>("fault"); // of the connection; 0: none is tried
        QTest::addColumn<QString>("sheet");
        QTest::newRow("intro after a failure") << 405 << u"intro"_qs;
        QTest::newRow("login sheet") << 0 << u"login"_qs;
        QTest::newRow("login sheet after a failure") << 405 << u"login"_qs;
        QTest::newRow("error sheet after a refusal") << 403 << u"login error"_qs;
    }

    void cancellingASheetReturnsToTheEarlierBlog()
    {
        QFETCH(int, fault);
        QFETCH(QString, sheet);
        AppFixture fixture;
        FakeBlog other(u"other.test"_qs);
        fixture.network.addHost(other.host(), other);
        other.answerWithFault(u"wp.getOptions"_qs, fault, u"refused"_qs);
        fixture.seedAccount(u"Blog"_qs, fixture.blog.url());
        fixture.launch();
        ZLWordpressService *const before = fixture.app().wordpressService();

        fixture.app().connectToBlogURL(other.url());
        if (fault) {
            fixture.app().didEntryUsernameAndPassword(u"ada"_qs, u"secret"_qs);
            QTRY_VERIFY(!fixture.prompts.isConnecting);
        }
        if (sheet == u"intro") {
            fixture.app().didPressedCancelButtonFromIntro();
        } else if (sheet == u"login") {
            fixture.app().connectToBlogURL(other.url());
            fixture.app().didPressedCancelButton();
        } else {
            fixture.app().didPressedCancelButtonFromWrongSheet();
        }
        QCOMPARE(fixture.app().wordpressService(), before);
        QCOMPARE(fixture.app().blogURL(), QUrl(fixture.blog.url()));
    }

    void goesToTheBlogThatAnswers()
    {
        AppFixture fixture;
        fixture.seedAccount(u"First"_qs, fixture.blog.url());
        fixture.seedAccount(u"Second"_qs, fixture.blog.url());
        fixture.launch();
        fixture.other.answerLate(u"wp.getOptions"_qs);
        fixture.logInto(fixture.other);
        QTRY_COMPARE(fixture.network.heldCount(), 1);
        fixture.app().selectorDidChange(2); // meanwhile
        fixture.network.release();
        QTRY_COMPARE(fixture.app().getBlogName(), fixture.other.title);
        QCOMPARE(fixture.app().blogURL(), QUrl(fixture.other.url()));
        const ZLWordpressService *service = fixture.app().wordpressService();
        QCOMPARE(service->blogApiURL(), QUrl(fixture.other.url() + u"/xmlrpc.php"_qs));
        QCOMPARE(service->account, fixture.app().selectedAccount());
    }

    void removesAnAccount_data()
    {
        const TestTable<int, int, QString> row({"current", "removed", "left"});
        row("the current one, not the first", 1, 1, u"First"_qs);
        row("another one", 1, 2, u"First"_qs);
        row("the first", 0, 0, u"Second"_qs);
    }

    void removesAnAccount()
    {
        QFETCH(int, current);
        QFETCH(int, removed);
        QFETCH(QString, left);
        AppFixture fixture;
        for (const QString &alias : {u"First"_qs, u"Second"_qs, u"Third"_qs})
            fixture.seedAccount(alias, fixture.blog.url() + u'/' + alias);
        fixture.launch();
        fixture.app().selectAccount(fixture.app().accounts().at(current));
        fixture.compose.post->status = ZLWordpressPost::Publish;

        fixture.removeAccount(fixture.app().accounts().at(removed));
        QCOMPARE(fixture.app().getBlogName(), left);
        QCOMPARE(fixture.selector.title, left);
        QCOMPARE(fixture.selector.items.size(), 2);
        QCOMPARE(fixture.app().wordpressService()->blogName, left);
        QCOMPARE(fixture.app().wordpressService()->account, fixture.app().selectedAccount());
        QCOMPARE(
            fixture.app().wordpressService()->blogApiURL(), QUrl(fixture.blog.url() + u'/' + left + u"/xmlrpc.php"_qs));
        QCOMPARE(fixture.compose.post->status, int(ZLWordpressPost::New));
        QVERIFY(fixture.compose.isNewPostNotInList);
        QTRY_VERIFY(!fixture.app().wordpressService()->isSyncing());
        fixture.quit();
        QCOMPARE(fixture.storedSelection(), left);
    }

    void removesTheLastAccount()
    {
        AppFixture fixture;
        fixture.launchWithBlog();
        QVERIFY(fixture.writePost(u"Mine"_qs, u"<p>x</p>"_qs));
        fixture.removeAccount(fixture.app().selectedAccount());
        QVERIFY(!fixture.selector.isShown);
        QCOMPARE(fixture.prompts.journal.last(), u"intro"_qs);
        QCOMPARE(fixture.app().posts().size(), 0);
        QVERIFY(!fixture.app().selectedAccount());
        QCOMPARE(fixture.postFiles(u"Blog"_qs).size(), 1); // what was written stays
    }

    void tellsTheIconServiceNoLogin()
    {
        AppFixture fixture;
        fixture.seedAccount(u"Blog"_qs, u"http://ada:secret@blog.test/site"_qs);
        fixture.launch();
        QTRY_COMPARE(fixture.icons.asked, QStringList{u"http://icons.test/http://blog.test/site?defaulticon=none"_qs});
    }

    void fetchesTheIcon_data()
    {
        const TestTable<QByteArray, bool> row({"icon", "isStored"});
        row("picture", "\x89PNG picture", true);
        row("page instead of a picture", "<html>sorry</html>", true);
        row("none", {}, false);
    }

    void fetchesTheIcon()
    {
        QFETCH(QByteArray, icon);
        AppFixture fixture;
        if (!icon.isEmpty())
            fixture.icons.next = {200, icon};
        fixture.launchWithBlog();
        const QString path = fixture.files.faviconPathWithBlogName(u"Blog"_qs);
        QTRY_VERIFY(QFile::exists(path));
        const QByteArray stored = contentsOf(path);
        QTEST(stored == icon, "isStored");
        QCOMPARE(stored.startsWith("\x89PNG"), !icon.startsWith('<'));
        QCOMPARE(fixture.icons.asked, QStringList{u"http://icons.test/http://blog.test?defaulticon=none"_qs});
        if (icon.startsWith("\x89PNG"))
            QCOMPARE(fixture.selector.items.first().imagePath, path);
    }
};

static const RegisteredTest<ConnectionTest> registered;

#include "ConnectionTest.moc"
