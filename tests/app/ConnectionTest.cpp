#include "AppFixture.h"
#include "app/BlogAddress.h"
#include "app/BlogNames.h"
#include "support/XMLRPCDocuments.h"

namespace {

/// Something that is there, and no WordPress.
struct OtherSite : FakeHost {
    explicit OtherSite(const FakeAnswer &says)
        : says(says)
    {
    }
    FakeAnswer answer(const FakeRequest &) override { return says; }
    FakeAnswer says;
};

AccountPtr accountOf(const QString &alias, const QString &url)
{
    auto account = std::make_shared<Account>();
    account->blog_name = alias;
    account->url = url;
    return account;
}

} // namespace

class ConnectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAnAddress_data()
    {
        const TestTable<QString, QString, QString> row({"typed", "address", "username"}); // null: none
        row("without scheme", u"blog.example"_qs, u"https://blog.example"_qs, QString());
        row("without dot", u"example"_qs, u"https://example"_qs, QString());
        row("secure", u"https://blog.example/site"_qs, u"https://blog.example/site"_qs, QString());
        row("plain", u"HTTP://blog.example"_qs, u"http://blog.example"_qs, QString());
        row("white space around", u"  blog.example\n"_qs, u"https://blog.example"_qs, QString());
        row("a slash at the end stays", u"http://blog.example/"_qs, u"http://blog.example/"_qs, QString());
        row("port", u"localhost:8080"_qs, u"https://localhost:8080"_qs, QString());
        row("login", u"https://ada:secret@blog.example"_qs, u"https://blog.example"_qs, u"ada"_qs);
        row("query", u"blog.example/?p=1#top"_qs, u"https://blog.example/"_qs, QString());
        for (const QString &bad : {u""_qs, u"   "_qs, u"my blog.example"_qs, u"http://blog.example/my blog"_qs,
                 u"http://"_qs, u"ftp://blog.example"_qs})
            row(qPrintable(u"none: "_qs + bad), bad, QString(), QString());
    }

    void readsAnAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, username);
        const std::optional<BlogAddress> address = BlogAddress::typed(typed);
        QTEST(address ? address->url : QString(), "address");
        QCOMPARE(address ? address->username : QString(), username);
    }

    void tellsBlogsApart_data()
    {
        const TestTable<QString, QString, bool> row({"one", "other", "isSame"});
        row("scheme", u"http://blog.test"_qs, u"https://blog.test"_qs, true);
        row("www, slash, case", u"https://www.Blog.test/"_qs, u"https://blog.test"_qs, true);
        row("usual port", u"https://blog.test:443"_qs, u"http://blog.test:80"_qs, true);
        row("port", u"http://127.0.0.1:8081"_qs, u"http://127.0.0.1:8082"_qs, false);
        row("folder", u"https://blog.test/a"_qs, u"https://blog.test/b"_qs, false);
        row("host", u"https://a.blog.test"_qs, u"https://b.blog.test"_qs, false);
    }

    void tellsBlogsApart()
    {
        QFETCH(QString, one);
        QFETCH(QString, other);
        QTEST(BlogAddress::isSameBlog(one, other), "isSame");
    }

    void givesEachBlogANameOfItsOwn()
    {
        const QList<AccountPtr> accounts{accountOf(u"Travel/Food"_qs, u"https://one.test"_qs),
            accountOf(u"travel-food"_qs, u"https://two.test:8080/x"_qs),
            accountOf(u"Travel-Food"_qs, u"https://two.test:8080/y"_qs), accountOf(u"Other"_qs, u"https://one.test"_qs),
            accountOf(QString(300, u'é'), u"https://one.test"_qs)};
        QVERIFY(BlogNames::separate(accounts));
        QStringList names;
        for (const AccountPtr &account : accounts)
            names.append(account->alias());
        QCOMPARE(names,
            (QStringList{u"Travel/Food"_qs, u"travel-food (two.test:8080)"_qs, u"Travel-Food (two.test:8080, 2)"_qs,
                u"Other"_qs, QString(127, u'é')}));
        QVERIFY(!BlogNames::separate(accounts));
    }

    void asksAgainForWhatIsNoAddress()
    {
        AppFixture fixture;
        fixture.launch();
        fixture.app().connection().newAccount();
        fixture.app().connection().newAccount(); // its sheet is there already
        fixture.prompts.intro.answer(u"not an address"_qs);
        QTRY_COMPARE(
            fixture.prompts.journal, (QStringList{u"intro"_qs, u"intro: not an address"_qs})); // without a word
        QVERIFY(!fixture.prompts.introCanCancel);
        QVERIFY(fixture.prompts.intro.isShown());
    }

    void looksAtTheAddressBeforeThePasswordIsAsked_data()
    {
        const TestTable<QString, FakeAnswer, QString> row({"typed", "answer", "said"});
        const QString none = u"ask: Ops! Sorry, we couldn't find a WordPress Blog using this URL. Zalmo is only "
                             "supporting WordPress for now but soon we'll give you more options."_qs;
        const QString failed = u"alert: “site.test” could not be connected."_qs;
        row("no such page", u"http://site.test"_qs, FakeAnswer{404}, none);
        row("takes no calls", u"http://site.test"_qs, FakeAnswer{501}, none);
        row("a page", u"http://site.test"_qs, FakeAnswer{200, "<html>Hello</html>"}, none);
        row("another service", u"http://site.test"_qs,
            FakeAnswer{200, XMLRPCDocuments::response(XMLRPCArray{u"demo.sayHello"_qs})}, none);
        row("firewall", u"http://site.test"_qs, FakeAnswer{403}, failed);
        row("nobody there", u"http://site.test"_qs, FakeAnswer{.error = QNetworkReply::ConnectionRefusedError}, failed);
    }

    void looksAtTheAddressBeforeThePasswordIsAsked()
    {
        QFETCH(QString, typed);
        QFETCH(FakeAnswer, answer);
        QFETCH(QString, said);
        AppFixture fixture;
        OtherSite site(answer);
        fixture.network.addHost(u"site.test"_qs, site);
        fixture.launch();
        fixture.app().connection().connectToBlogURL(typed);
        QTRY_VERIFY(fixture.prompts.intro.isShown());
        QCOMPARE(fixture.prompts.journal.size(), 2);
        QVERIFY(fixture.prompts.journal[0].startsWith(said));
        QCOMPARE(fixture.prompts.journal[1], u"intro: "_qs + typed);
        QVERIFY(!fixture.prompts.isConnecting);
    }

    void takesNoWeakerRoadWithoutAQuestion_data()
    {
        const TestTable<QString, bool, QList<int>, QString> row({"typed", "hasHttps", "answers", "url"}); // null: none
        row("https is tried first", u"blog.test"_qs, true, {}, u"https://blog.test"_qs);
        row("http after a question", u"blog.test"_qs, false, {0}, u"http://blog.test"_qs);
        row("another site answers", u"site.test"_qs, false, {0}, QString());
        row("return stays off it", u"blog.test"_qs, false, {}, QString());
        row("http was typed", u"http://blog.test"_qs, false, {}, u"http://blog.test"_qs);
        row("http sends on", u"http://blog.test/"_qs, true, {}, u"https://blog.test/"_qs);
        row("https was typed", u"https://blog.test"_qs, false, {0}, QString());
    }

    void takesNoWeakerRoadWithoutAQuestion()
    {
        QFETCH(QString, typed);
        QFETCH(bool, hasHttps);
        QFETCH(QList<int>, answers);
        QFETCH(QString, url);
        AppFixture fixture;
        fixture.blog.hasHttps = hasHttps;
        fixture.blog.hasHttp = typed != u"http://blog.test/";
        fixture.prompts.answers = answers;
        OtherSite site(FakeAnswer{404});
        fixture.network.addHost(u"site.test"_qs, site);
        fixture.launch();
        fixture.prompts.logins.append({fixture.blog.user, fixture.blog.password});
        fixture.app().connection().connectToBlogURL(typed);
        if (url.isNull()) {
            QTRY_VERIFY(fixture.prompts.intro.isShown());
            QCOMPARE(fixture.blog.calls.size(), 0);
            QCOMPARE(fixture.prompts.journal.filter(u"Try http?"_qs).size(), typed == u"blog.test" ? 1 : 0);
            return;
        }
        QTRY_COMPARE(fixture.accounts().size(), 1);
        QCOMPARE(fixture.accounts().first()->url, url); // the blog says http://blog.test of itself
        QCOMPARE(fixture.blog.protocolErrors, QStringList());
        QCOMPARE(fixture.secretOf(fixture.blog.user, url), fixture.blog.password);
    }

    void savesTheAccountAndFetchesTheBlog()
    {
        AppFixture fixture;
        fixture.blog.addPost(u"Hello"_qs, u"<p>world</p>"_qs);
        fixture.blog.addPost(u"About"_qs, u"<p>me</p>"_qs, u"page"_qs);
        fixture.launch();
        fixture.connectBlog();
        QTRY_COMPARE(fixture.rows().size(), 2);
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
        QCOMPARE(fixture.secretOf(fixture.blog.user, fixture.blog.url()), fixture.blog.password);

        fixture.prompts.takeJournal();
        fixture.launch();
        QCOMPARE(fixture.rows().size(), 2);
        QCOMPARE(fixture.prompts.journal, QStringList());
    }

    void readsTheOptions_data()
    {
        const QString user = u"ada"_qs, typed = u"http://blog.test"_qs;
        const TestTable<QString, XMLRPCValue, QString, QString> row({"option", "value", "alias", "url"});
        row("title with entities", u"blog_title"_qs, u"Tom &amp; Ada&#039;s"_qs, u"Tom & Ada's"_qs, typed);
        row("no title", u"blog_title"_qs, QString(u""_qs), user, typed);
        row("title that climbs out", u"blog_title"_qs, u"../../outside"_qs, u"../../outside"_qs, typed);
        row("title that looks like two", u"blog_title"_qs, u"B&#10;\u202Eother.test\u2029 "_qs, u"B other.test"_qs,
            typed);
        row("title that is no text", u"blog_title"_qs, XMLRPCArray(), user, typed);
        row("the blog's own address", u"blog_url"_qs, u"https://blog.test/site"_qs, user, u"https://blog.test/site"_qs);
        row("address of another host", u"blog_url"_qs, u"https://www.blog.test"_qs, user, typed);
        row("address of another port", u"blog_url"_qs, u"https://blog.test:8080"_qs, user, typed);
        row("a login in it", u"blog_url"_qs, u"https://ada:secret@blog.test/site"_qs, user,
            u"https://blog.test/site"_qs);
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
        QTRY_COMPARE(fixture.accounts().size(), 1);
        QTEST(fixture.app().currentBlog().blogName(), "alias");
        QCOMPARE(fixture.app().currentBlog().selectedAccount()->url, url);
        // What the options do not tell has a workable value.
        QCOMPARE(fixture.app().currentBlog().selectedAccount()->preferences->feature_image_width, 640);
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
        fixture.logInto(fixture.blog);
        QTRY_COMPARE(fixture.accounts().size(), 1);
        QTRY_COMPARE(fixture.list.loadings, 1);
        if (end == u"stop") {
            fixture.app().rounds().stopSyncing();
        } else if (end != u"fail") {
            QVERIFY(fixture.list.isLoading);
            QTRY_VERIFY(fixture.network.heldCount() > 0);
            fixture.network.release();
        }
        QTRY_VERIFY(!fixture.list.isLoading);
        fixture.network.release();
        QTRY_VERIFY(!fixture.service()->isSyncing());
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
        fixture.logInto(fixture.other);
        QTRY_VERIFY(fixture.prompts.journal.contains(u"connected closes"_qs));
        QVERIFY(!fixture.prompts.journal.contains(u"get started"_qs));
    }

    void separatesBlogsOfOneName()
    {
        AppFixture fixture;
        fixture.other.addPost(u"Of the other"_qs, u"<p>x</p>"_qs);
        fixture.launch();
        fixture.connectBlog();
        fixture.logInto(fixture.other);
        QTRY_COMPARE(fixture.accounts().size(), 2);
        QCOMPARE(fixture.app().currentBlog().blogName(), u"Ada's R&D (other.test)"_qs);
        QTRY_COMPARE(fixture.postFiles(u"Ada's R&D (other.test)"_qs).size(), 1);
        QCOMPARE(fixture.postFiles(u"Ada's R&D"_qs), QStringList());
    }

    void connectingAgainIsANewLogin_data()
    {
        const TestTable<QString, QString> row({"typed", "url"});
        row("the same blog", u"http://www.blog.test/"_qs, u"http://blog.test"_qs);
        row("over https from now on", u"https://blog.test"_qs, u"https://blog.test"_qs);
    }

    void connectingAgainIsANewLogin()
    {
        QFETCH(QString, typed);
        QFETCH(QString, url);
        AppFixture fixture;
        fixture.launchWithBlog(u"outdated"_qs);
        fixture.prompts.logins.append({u"ada"_qs, u"outdated"_qs}); // of the first round
        QTRY_VERIFY(fixture.prompts.login.isShown());
        fixture.prompts.login.answer({});
        QTRY_VERIFY(!fixture.list.isSyncing);
        fixture.prompts.takeJournal();
        fixture.prompts.logins = {{u"ada"_qs, u"secret"_qs}};
        fixture.app().connection().connectToBlogURL(typed);
        QTRY_COMPARE(fixture.service()->password, u"secret"_qs);
        QCOMPARE(fixture.prompts.journal.first(), u"login: ada/@Blog on blog.test"_qs);
        QCOMPARE(fixture.accounts().size(), 1);
        QCOMPARE(fixture.secrets->size(), 1);
        QCOMPARE(fixture.secretOf(u"ada"_qs, url), u"secret"_qs);
        QCOMPARE(fixture.accounts().first()->url, url);
        QCOMPARE(fixture.service()->blogApiURL(), QUrl(url + u"/xmlrpc.php"_qs));
        QTRY_COMPARE(fixture.blog.count(u"wp.getTerms"_qs), 2);
    }

    void aBlogThatPassesForAnotherTakesNothingOfIt()
    {
        AppFixture fixture;
        fixture.launchWithBlog();
        fixture.other.answerWith(u"wp.getOptions"_qs,
            XMLRPCStruct{{u"blog_url"_qs, XMLRPCStruct{{u"value"_qs, fixture.blog.url()}}},
                {u"blog_title"_qs, XMLRPCStruct{{u"value"_qs, u"Blog"_qs}}}});
        fixture.other.password = u"other secret"_qs;
        fixture.logInto(fixture.other);
        QTRY_COMPARE(fixture.accounts().size(), 2);
        const AccountPtr account = fixture.app().currentBlog().selectedAccount();
        QCOMPARE(account->url, fixture.other.url());
        QCOMPARE(account->alias(), u"Blog (other.test)"_qs);
        QCOMPARE(fixture.secretOf(u"ada"_qs, fixture.blog.url()), u"secret"_qs);
        QCOMPARE(fixture.secretOf(u"ada"_qs, fixture.other.url()), u"other secret"_qs);
    }

    void findsOldPostsAgain()
    {
        AppFixture fixture;
        fixture.launch();
        fixture.connectBlog();
        QVERIFY(fixture.writePost(u"Mine"_qs, u"<p>kept</p>"_qs));
        fixture.removeAccount(fixture.app().currentBlog().selectedAccount());
        QCOMPARE(fixture.rows().size(), 0);
        fixture.prompts.takeJournal();
        fixture.connectBlog();
        QCOMPARE(fixture.rows().size(), 1);
    }

    void returnsToTheLoginUntilItHolds()
    {
        AppFixture fixture;
        fixture.launch();
        fixture.prompts.logins = {{u"ada"_qs, QString()}, {QString(), u"x"_qs}, {u"ada"_qs, u"wrong"_qs}};
        fixture.app().connection().connectToBlogURL(u"http://ada@blog.test"_qs);
        QTRY_COMPARE(fixture.prompts.journal,
            (QStringList{u"login: ada/@blog.test"_qs, u"login error: ada/@blog.test"_qs,
                u"login error: /x@blog.test"_qs, u"login error: ada/wrong@blog.test"_qs}));
        QCOMPARE(fixture.blog.count(u"wp.getOptions"_qs), 1);
        QVERIFY(fixture.secrets->isEmpty());
        fixture.prompts.login.answer({}); // without any blog, the address is asked for again
        QTRY_COMPARE(fixture.prompts.journal.last(), u"intro: http://ada@blog.test"_qs);
        fixture.prompts.logins = {{u"ada"_qs, u"secret"_qs}};
        fixture.prompts.intro.answer(fixture.blog.url());
        QTRY_COMPARE(fixture.accounts().size(), 1);
    }

    void givingUpChangesNothing_data()
    {
        QTest::addColumn<QString>("late"); // the call that the user does not wait for; none: the sheet is left
        QTest::newRow("address") << u"system.listMethods"_qs;
        QTest::newRow("login sheet") << QString();
        QTest::newRow("login") << u"wp.getOptions"_qs;
    }

    void givingUpChangesNothing()
    {
        QFETCH(QString, late);
        AppFixture fixture;
        fixture.launchWithBlog();
        QTRY_VERIFY(!fixture.list.isSyncing);
        ZLWordpressService *const before = fixture.service();
        if (late.isNull()) {
            fixture.app().connection().connectToBlogURL(fixture.other.url());
            QTRY_VERIFY(fixture.prompts.login.isShown());
            fixture.prompts.login.answer({});
        } else {
            fixture.other.answerLate(late);
            fixture.logInto(fixture.other);
            QTRY_COMPARE(fixture.network.heldCount(), 1);
            fixture.prompts.cancelConnecting();
            QTRY_VERIFY(fixture.prompts.intro.isShown());
            QVERIFY(fixture.prompts.introCanCancel);
            fixture.prompts.intro.answer({});
        }
        fixture.network.release(); // the late answer is nobody's any more
        fixture.app().rounds().syncAllBlogs();
        QTRY_VERIFY(!fixture.list.isSyncing);
        QVERIFY(!fixture.prompts.isConnecting);
        QCOMPARE(fixture.accounts().size(), 1);
        QCOMPARE(fixture.service(), before);
        QCOMPARE(fixture.app().currentBlog().blogName(), u"Blog"_qs);
    }

    void goesToTheBlogThatAnswers()
    {
        AppFixture fixture;
        fixture.seedAccount(u"First"_qs, fixture.blog.url());
        fixture.seedAccount(u"Second"_qs, fixture.blog.url() + u"/two"_qs);
        fixture.launch();
        fixture.other.answerLate(u"wp.getOptions"_qs);
        fixture.logInto(fixture.other);
        QTRY_COMPARE(fixture.network.heldCount(), 1);
        fixture.app().currentBlog().selectorDidChange(2); // meanwhile
        fixture.network.release();
        QTRY_COMPARE(fixture.app().currentBlog().blogName(), fixture.other.title);
        QCOMPARE(fixture.service()->blogApiURL(), QUrl(fixture.other.url() + u"/xmlrpc.php"_qs));
        QCOMPARE(fixture.service()->account, fixture.app().currentBlog().selectedAccount());
    }

    void failsWithoutALogin_data()
    {
        const TestTable<QString, std::function<void(FakeBlog &)>> row({"said", "spoil"});
        const QString failed = u"alert: “blog.test” could not be connected."_qs;
        const QString method = u"wp.getOptions"_qs;
        row("404", u"ask: Ops! Sorry"_qs, [=](FakeBlog &b) { b.answerWithFault(method, 404, u"refused"_qs); });
        row("405", failed, [=](FakeBlog &b) { b.answerWithFault(method, 405, u"refused"_qs); });
        row("a firewall's 403", failed, [=](FakeBlog &b) { b.answerWithStatus(method, 403); });
        row("no dictionary", u"ask: Whoops! Sorry"_qs, [=](FakeBlog &b) { b.answerWith(method, u"hello"_qs); });
    }

    void failsWithoutALogin()
    {
        QFETCH(QString, said);
        QFETCH(std::function<void(FakeBlog &)>, spoil);
        AppFixture fixture;
        fixture.launch();
        spoil(fixture.blog);
        fixture.prompts.answers = {1}; // help, where it is offered
        fixture.logInto(fixture.blog);
        QTRY_VERIFY(fixture.prompts.intro.isShown());
        QVERIFY(fixture.prompts.journal.value(1).startsWith(said));
        QCOMPARE(fixture.prompts.journal.last(), u"intro: http://blog.test"_qs);
        QCOMPARE(fixture.accounts().size(), 0);
        QCOMPARE(fixture.workspace.opened.size(), fixture.prompts.journal.filter(u"Need Help?"_qs).size());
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
        fixture.app().currentBlog().selectAccount(fixture.accounts().at(current));
        fixture.compose.post->status = ZLWordpressPost::Publish;

        fixture.removeAccount(fixture.accounts().at(removed));
        QCOMPARE(fixture.app().currentBlog().blogName(), left);
        QCOMPARE(fixture.selector.title, left);
        QCOMPARE(fixture.selector.items.size(), 2);
        QCOMPARE(fixture.service()->blogName, left);
        QCOMPARE(fixture.service()->account, fixture.app().currentBlog().selectedAccount());
        QCOMPARE(fixture.service()->blogApiURL(), QUrl(fixture.blog.url() + u'/' + left + u"/xmlrpc.php"_qs));
        QCOMPARE(fixture.compose.post->status, int(ZLWordpressPost::New));
        QTRY_VERIFY(!fixture.service()->isSyncing());
        fixture.quit();
        QCOMPARE(fixture.storedSelection(), left);
    }

    void keepsTheLoginOfATwin() // two accounts of one address and user, of an earlier version
    {
        AppFixture fixture;
        for (const QString &alias : {u"First"_qs, u"Second"_qs})
            fixture.seedAccount(alias, fixture.blog.url());
        fixture.launch();
        fixture.removeAccount(fixture.accounts().last());
        QCOMPARE(fixture.secrets->size(), 1);
    }

    void removesTheLastAccount()
    {
        AppFixture fixture;
        fixture.launchWithBlog();
        QVERIFY(fixture.writePost(u"Mine"_qs, u"<p>x</p>"_qs));
        fixture.removeAccount(fixture.app().currentBlog().selectedAccount());
        QVERIFY(!fixture.selector.isShown);
        QCOMPARE(fixture.prompts.journal.last(), u"intro"_qs);
        QVERIFY(fixture.secrets->isEmpty()); // the password goes with its account
        QCOMPARE(fixture.rows().size(), 0);
        QVERIFY(!fixture.app().currentBlog().selectedAccount());
        QCOMPARE(fixture.postFiles(u"Blog"_qs).size(), 1); // what was written stays
    }
};

static const RegisteredTest<ConnectionTest> registered;

#include "ConnectionTest.moc"
