#include "AppFixture.h"
#include "app/BlogAddress.h"
#include "app/BlogNames.h"

using Spoil = std::function<void(FakeBlog &)>;

class ConnectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAnAddress_data()
    {
        const TestTable<QString, QString, QString> row; // what is typed, the address, the user; null: none
        row("without scheme", "blog.example", "https://blog.example", {});
        row("without dot", "example", "https://example", {});
        row("secure", "https://blog.example/site", "https://blog.example/site", {});
        row("plain", "HTTP://blog.example", "http://blog.example", {});
        row("white space around", "  blog.example\n", "https://blog.example", {});
        row("a slash at the end stays", "http://blog.example/", "http://blog.example/", {});
        row("port", "localhost:8080", "https://localhost:8080", {});
        row("login", "https://ada:secret@blog.example", "https://blog.example", "ada");
        row("query", "blog.example/?p=1#top", "https://blog.example/", {});
        for (const char *bad :
            {"", "   ", "my blog.example", "http://blog.example/my blog", "http://", "ftp://blog.example"})
            row(qPrintable(QString("none: ") + bad), bad, {}, {});
    }

    void readsAnAddress()
    {
        const auto [typed, url, username] = testRow<QString, QString, QString>();
        const std::optional<BlogAddress> address = BlogAddress::typed(typed);
        QCOMPARE(address ? address->url : QString(), url);
        QCOMPARE(address ? address->username : QString(), username);
    }

    void tellsBlogsApart_data()
    {
        const TestTable<QString, QString, bool> row;
        row("scheme", "http://blog.test", "https://blog.test", true);
        row("www, slash, case", "https://www.Blog.test/", "https://blog.test", true);
        row("usual port", "https://blog.test:443", "http://blog.test:80", true);
        row("port", "http://127.0.0.1:8081", "http://127.0.0.1:8082", false);
        row("folder", "https://blog.test/a", "https://blog.test/b", false);
        row("host", "https://a.blog.test", "https://b.blog.test", false);
    }

    void tellsBlogsApart()
    {
        const auto [one, other, isSame] = testRow<QString, QString, bool>();
        QCOMPARE(BlogAddress::isSameBlog(one, other), isSame);
    }

    void givesEachBlogANameOfItsOwn()
    {
        QList<AccountPtr> accounts;
        const QByteArray longName(300, 'x');
        for (const auto &[name, url] :
            {std::pair("Travel/Food", "https://one.test"), std::pair("travel-food", "https://two.test:8080/x"),
                std::pair("Travel-Food", "https://two.test:8080/y"), std::pair("Other", "https://one.test"),
                std::pair(longName.constData(), "https://one.test")}) {
            accounts.append(std::make_shared<Account>());
            accounts.last()->blog_name = name;
            accounts.last()->url = url;
        }
        QVERIFY(BlogNames::separate(accounts));
        QStringList names;
        for (const AccountPtr &account : accounts)
            names.append(account->alias());
        QCOMPARE(names,
            QStringList({"Travel/Food", "travel-food (two.test:8080)", "Travel-Food (two.test:8080, 2)", "Other",
                QString(255, 'x')}));
        QVERIFY(!BlogNames::separate(accounts));
    }

    void asksAgainForWhatIsNoAddress()
    {
        AppFixture f;
        f.launch();
        f.app().connection().newAccount();
        f.app().connection().newAccount(); // its sheet is there already
        f.prompts.intro.answer("not an address");
        QTRY_COMPARE(f.prompts.journal, QStringList({"intro", "intro: not an address"})); // without a word
        QVERIFY(!f.prompts.introCanCancel);
        QVERIFY(f.prompts.intro.isShown());
    }

    void looksAtTheBlogFirst_data()
    {
        const TestTable<QString, bool, Spoil> row; // what is said, whether the password is asked for before
        const QString none = "ask: Ops! Sorry, we couldn't find a WordPress Blog using this URL. Zalmo is only "
                             "supporting WordPress for now but soon we'll give you more options.";
        const QString failed = "alert: “blog.test” could not be connected.";
        const QString list = "system.listMethods", login = "wp.getOptions";
        row("no such page", none, false, [=](FakeBlog &b) { b.answerWithStatus(list, 404); });
        row("takes no calls", none, false, [=](FakeBlog &b) { b.answerWithStatus(list, 501); });
        row("a page", none, false, [=](FakeBlog &b) { b.answerWithBytes(list, "<html>Hello</html>"); });
        row("another service", none, false,
            [=](FakeBlog &b) { b.answerWith(list, XMLRPCArray{QString("demo.sayHello")}); });
        row("firewall", failed, false, [=](FakeBlog &b) { b.answerWithStatus(list, 403); });
        row("nobody there", failed, false,
            [=](FakeBlog &b) { b.breakConnection(list, QNetworkReply::ConnectionRefusedError); });
        row("login: 404", none, true, [=](FakeBlog &b) { b.answerWithFault(login, 404, "refused"); });
        row("login: 405", failed, true, [=](FakeBlog &b) { b.answerWithFault(login, 405, "refused"); });
        row("login: a firewall", failed, true, [=](FakeBlog &b) { b.answerWithStatus(login, 403); });
        row("login: no dictionary", "ask: Whoops! Sorry", true,
            [=](FakeBlog &b) { b.answerWith(login, QString("hello")); });
    }

    void looksAtTheBlogFirst()
    {
        const auto [said, asksForPassword, spoil] = testRow<QString, bool, Spoil>();
        AppFixture f;
        f.launch();
        spoil(f.blog);
        f.prompts.answers = {1}; // help, where it is offered
        f.logInto(f.blog);
        QTRY_VERIFY(f.prompts.intro.isShown());
        QCOMPARE(f.prompts.journal.size(), asksForPassword ? 3 : 2);
        QVERIFY(f.prompts.journal.value(asksForPassword ? 1 : 0).startsWith(said));
        QCOMPARE(f.prompts.journal.last(), "intro: http://blog.test");
        QVERIFY(!f.prompts.isConnecting);
        QCOMPARE(f.accounts().size(), 0);
        QCOMPARE(f.workspace.opened.size(), f.prompts.journal.filter("Need Help?").size());
    }

    void takesNoWeakerRoadWithoutAQuestion_data()
    {
        const TestTable<QString, bool, QList<int>, QString> row; // typed, has https, answers, address; null: none
        row("https is tried first", "blog.test", true, {}, "https://blog.test");
        row("http after a question", "blog.test", false, {0}, "http://blog.test");
        row("another site answers", "site.test", false, {0}, {});
        row("return stays off it", "blog.test", false, {}, {});
        row("http was typed", "http://blog.test", false, {}, "http://blog.test");
        row("http sends on", "http://blog.test/", true, {}, "https://blog.test/");
        row("https was typed", "https://blog.test", false, {0}, {});
    }

    void takesNoWeakerRoadWithoutAQuestion()
    {
        const auto [typed, hasHttps, answers, url] = testRow<QString, bool, QList<int>, QString>();
        AppFixture f;
        f.blog.hasHttps = hasHttps;
        f.blog.hasHttp = typed != "http://blog.test/";
        f.prompts.answers = answers;
        FixedHost site({404});
        f.network.addHost("site.test", site);
        f.launch();
        f.prompts.logins.append({f.blog.user, f.blog.password});
        f.app().connection().connectToBlogURL(typed);
        if (url.isNull()) {
            QTRY_VERIFY(f.prompts.intro.isShown());
            QCOMPARE(f.blog.calls.size(), 0);
            QCOMPARE(f.prompts.journal.filter("Try http?").size(), typed == "blog.test" ? 1 : 0);
            return;
        }
        QTRY_COMPARE(f.accounts().size(), 1);
        QCOMPARE(f.accounts().first()->url, url); // the blog says http://blog.test of itself
        QCOMPARE(f.blog.protocolErrors, QStringList());
        QCOMPARE(f.secretOf(f.blog.user, url), f.blog.password);
    }

    void savesTheAccountAndFetchesTheBlog()
    {
        AppFixture f;
        f.blog.addPost("Hello", "<p>world</p>");
        f.blog.answerLate("wp.getPosts");
        f.launch();
        f.logInto(f.blog);
        QTRY_VERIFY(f.list.isLoading);
        QTRY_COMPARE(f.network.heldCount(), 1);
        f.network.release();
        QTRY_VERIFY(!f.list.isLoading && !f.list.isSyncing);
        QTRY_COMPARE(
            f.prompts.journal.mid(1), QStringList({"connected: Ada's R&D", "connected closes", "get started"}));
        QTRY_COMPARE(f.rows().size(), 1);
        QCOMPARE(f.selector.titles(), QStringList(" Ada's R&D"));
        QCOMPARE(f.selector.selected, 1);
        QVERIFY(f.selector.isShown);
        QVERIFY(!f.prompts.isConnecting);

        f.quit();
        QCOMPARE(f.storedSelection(), "Ada's R&D");
        f.changeStore([&](ZLManagedObjectContext &context) {
            const AccountPtr account = context.accounts().first();
            QCOMPARE(account->name, f.blog.user);
            QCOMPARE(account->url, f.blog.url());
            QCOMPARE(account->preferences->allow_comments, true);
            QCOMPARE(account->preferences->allow_pingback, false);
            QCOMPARE(account->preferences->use_feature_image, true);
            QCOMPARE(account->preferences->feature_image_width, 150);
            QCOMPARE(account->taxonomies.size(), 1);
        });
        QCOMPARE(f.secretOf(f.blog.user, f.blog.url()), f.blog.password);

        f.prompts.takeJournal();
        f.launch();
        QCOMPARE(f.rows().size(), 1);
        QCOMPARE(f.prompts.journal, QStringList());
        f.logInto(f.other);
        QTRY_COMPARE(f.prompts.journal.mid(1), QStringList({"connected: Ada's R&D (other.test)", "connected closes"}));
    }

    void readsTheOptions_data()
    {
        const QString user = "ada", typed = "http://blog.test";
        const TestTable<QString, XMLRPCValue, QString, QString> table; // option, value, name of the blog, address
        const auto row = [&](const char *name, const char *option, const QString &value, const QString &alias,
                             const QString &url) { table(name, option, value, alias, url); };
        row("title with entities", "blog_title", "Tom &amp; Ada&#039;s", "Tom & Ada's", typed);
        row("no title", "blog_title", "", user, typed);
        row("title that climbs out", "blog_title", "../../outside", "../../outside", typed);
        row("title that looks like two", "blog_title", u"B&#10;\u202Eother.test\u2029 "_qs, "B other.test", typed);
        table("title that is no text", "blog_title", XMLRPCArray(), user, typed);
        row("the blog's own address", "blog_url", "https://blog.test/site", user, "https://blog.test/site");
        row("address of another host", "blog_url", "https://www.blog.test", user, typed);
        row("address of another port", "blog_url", "https://blog.test:8080", user, typed);
        row("a login in it", "blog_url", "https://ada:secret@blog.test/site", user, "https://blog.test/site");
        row("address that is none", "blog_url", "javascript:alert(1)", user, typed);
    }

    void readsTheOptions()
    {
        const auto [option, value, alias, url] = testRow<QString, XMLRPCValue, QString, QString>();
        AppFixture f;
        f.launch();
        f.blog.answerWith("wp.getOptions", XMLRPCStruct{{option, XMLRPCStruct{{"value", value}}}});
        f.logInto(f.blog);
        QTRY_COMPARE(f.accounts().size(), 1);
        QCOMPARE(f.current().blogName(), alias);
        QCOMPARE(f.accounts().first()->url, url);
        // What the options do not tell has a workable value.
        QCOMPARE(f.accounts().first()->preferences->feature_image_width, 640);
    }

    void connectingAgainIsANewLogin_data()
    {
        const TestTable<QString, QString> row;
        row("the same blog", "http://www.blog.test/", "http://blog.test");
        row("over https from now on", "https://blog.test", "https://blog.test");
    }

    void connectingAgainIsANewLogin()
    {
        const auto [typed, url] = testRow<QString, QString>();
        AppFixture f;
        f.launchWithBlog("outdated");
        f.prompts.logins.append(Login{"ada", "outdated"}); // of the first round
        QTRY_VERIFY(f.prompts.login.isShown());
        f.prompts.login.answer({});
        f.waitForRound();
        f.prompts.takeJournal();
        f.prompts.logins = {{"ada", "secret"}};
        f.app().connection().connectToBlogURL(typed);
        QTRY_COMPARE(f.service()->password, "secret");
        QCOMPARE(f.prompts.journal.first(), "login: ada/@Blog on blog.test");
        QCOMPARE(f.accounts().size(), 1);
        QCOMPARE(f.secrets->size(), 1);
        QCOMPARE(f.secretOf("ada", url), "secret");
        QCOMPARE(f.accounts().first()->url, url);
        QCOMPARE(f.service()->blogApiURL(), QUrl(url + "/xmlrpc.php"));
        QTRY_COMPARE(f.blog.count("wp.getTerms"), 2);
    }

    void aBlogThatPassesForAnotherTakesNothingOfIt()
    {
        AppFixture f;
        f.launchWithBlog();
        f.other.addPost("Of the other", "<p>x</p>");
        f.other.answerWith("wp.getOptions",
            XMLRPCStruct{{"blog_url", XMLRPCStruct{{"value", f.blog.url()}}},
                {"blog_title", XMLRPCStruct{{"value", QString("Blog")}}}});
        f.other.password = "other secret";
        f.logInto(f.other);
        QTRY_COMPARE(f.accounts().size(), 2);
        const QString name = "Blog (other.test)";
        QCOMPARE(f.current().selectedAccount()->url, f.other.url());
        QCOMPARE(f.current().blogName(), name);
        QCOMPARE(f.secretOf("ada", f.blog.url()), "secret");
        QCOMPARE(f.secretOf("ada", f.other.url()), "other secret");
        QTRY_COMPARE(f.postFiles(name).size(), 1);
        QCOMPARE(f.postFiles(), QStringList());
    }

    void returnsToTheLoginUntilItHolds()
    {
        AppFixture f;
        f.launch();
        f.prompts.logins = {{"ada", {}}, {{}, "x"}, {"ada", "wrong"}};
        f.app().connection().connectToBlogURL("http://ada@blog.test");
        QTRY_COMPARE(f.prompts.journal,
            QStringList({"login: ada/@blog.test", "login error: ada/@blog.test", "login error: /x@blog.test",
                "login error: ada/wrong@blog.test"}));
        QCOMPARE(f.blog.count("wp.getOptions"), 1);
        QVERIFY(f.secrets->isEmpty());
        f.prompts.login.answer({}); // without any blog, the address is asked for again
        QTRY_COMPARE(f.prompts.journal.last(), "intro: http://ada@blog.test");
        f.logInto(f.blog);
        QTRY_COMPARE(f.accounts().size(), 1);
    }

    void givingUpChangesNothing_data()
    {
        const TestTable<QString> row; // the call that the user does not wait for; none: the sheet is left
        row("address", "system.listMethods");
        row("login sheet", {});
        row("login", "wp.getOptions");
    }

    void givingUpChangesNothing()
    {
        const auto [late] = testRow<QString>();
        AppFixture f;
        f.start();
        ZLWordpressService *const before = f.service();
        if (late.isNull()) {
            f.app().connection().connectToBlogURL(f.other.url());
            QTRY_VERIFY(f.prompts.login.isShown());
            f.prompts.login.answer({});
        } else {
            f.other.answerLate(late);
            f.logInto(f.other);
            QTRY_COMPARE(f.network.heldCount(), 1);
            f.prompts.cancelConnecting();
            QTRY_VERIFY(f.prompts.intro.isShown());
            QVERIFY(f.prompts.introCanCancel);
            f.prompts.intro.answer({});
        }
        f.network.release(); // the late answer is nobody's any more
        f.app().rounds().syncAllBlogs();
        f.waitForRound();
        QVERIFY(!f.prompts.isConnecting);
        QCOMPARE(f.accounts().size(), 1);
        QCOMPARE(f.service(), before);
        QCOMPARE(f.current().blogName(), "Blog");
    }

    void goesToTheBlogThatAnswers()
    {
        AppFixture f;
        f.seedAccount("First", f.blog.url());
        f.seedAccount("Second", f.blog.url() + "/two");
        f.launch();
        f.other.answerLate("wp.getOptions");
        f.logInto(f.other);
        QTRY_COMPARE(f.network.heldCount(), 1);
        f.current().selectorDidChange(2); // meanwhile
        f.network.release();
        QTRY_COMPARE(f.current().blogName(), f.other.title);
        QCOMPARE(f.service()->blogApiURL(), QUrl(f.other.url() + "/xmlrpc.php"));
        QCOMPARE(f.service()->account, f.current().selectedAccount());
    }

    void removesAnAccount_data()
    {
        const TestTable<int, int, QString> row; // the current one, the removed one, and the one that is current then
        row("the current one, not the first", 1, 1, "First");
        row("another one", 1, 2, "First");
        row("the first", 0, 0, "Second");
    }

    void removesAnAccount()
    {
        const auto [current, removed, left] = testRow<int, int, QString>();
        AppFixture f;
        for (const char *alias : {"First", "Second", "Third"})
            f.seedAccount(alias, f.blog.url() + '/' + alias);
        f.launch();
        f.current().selectAccount(f.accounts().at(current));
        f.compose.post->status = ZLWordpressPost::Publish;

        f.removeAccount(f.accounts().at(removed));
        QCOMPARE(f.current().blogName(), left);
        QCOMPARE(f.selector.title, left);
        QCOMPARE(f.selector.items.size(), 2);
        QCOMPARE(f.service()->blogName, left);
        QCOMPARE(f.service()->account, f.current().selectedAccount());
        QCOMPARE(f.service()->blogApiURL(), QUrl(f.blog.url() + '/' + left + "/xmlrpc.php"));
        QCOMPARE(f.compose.post->status, int(ZLWordpressPost::New));
        QTRY_VERIFY(!f.service()->isSyncing());
        f.quit();
        QCOMPARE(f.storedSelection(), left);
    }

    void removesTheLastAccountAndFindsItsPostsAgain()
    {
        AppFixture f;
        f.launch();
        f.connectBlog();
        QVERIFY(f.writePost("Mine", "<p>kept</p>"));
        f.removeAccount(f.current().selectedAccount());
        QVERIFY(!f.selector.isShown);
        QCOMPARE(f.prompts.takeJournal().last(), "intro");
        QVERIFY(f.secrets->isEmpty()); // the password goes with its account
        QCOMPARE(f.rows().size(), 0);
        QVERIFY(!f.current().selectedAccount());
        f.connectBlog();
        QCOMPARE(f.rows().size(), 1);
    }
};

static const RegisteredTest<ConnectionTest> registered;

#include "ConnectionTest.moc"
void keepsTheLoginOfATwin() // two accounts of one address and user, of an earlier version
{
    AppFixture fixture;
    for (const QString &alias : {u"First"_qs, u"Second"_qs})
        fixture.seedAccount(alias, fixture.blog.url());
    fixture.launch();
    fixture.removeAccount(fixture.accounts().last());
    QCOMPARE(fixture.secrets->size(), 1);
}
