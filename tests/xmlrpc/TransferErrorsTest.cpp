#include "xmlrpc/TransferErrors.h"
#include "support/TestClasses.h"

#include <QMetaEnum>
#include <QNetworkReply>
#include <QRegularExpression>

namespace {
class FailedReply : public QNetworkReply {
public:
    FailedReply(NetworkError error, int status)
    {
        setUrl(QUrl(u"https://ada:secret@b.test/xmlrpc.php"_qs));
        setError(error, u"Unknown error"_qs);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    }
    void abort() override { }
    qint64 readData(char *, qint64) override { return -1; }
};
} // namespace

/// Whatever goes wrong, there are words for it that say with whom.
class TransferErrorsTest : public QObject {
    Q_OBJECT

    static void requireWords(const ZLError &error)
    {
        QVERIFY2(error.description.contains(u"b.test"), qPrintable(error.description));
        QVERIFY2(
            !error.description.contains(QRegularExpression(u"Unknown|secret|%\\d"_qs)), qPrintable(error.description));
    }

private Q_SLOTS:
    void hasWordsForEveryFailure()
    {
        const auto errors = QMetaEnum::fromType<QNetworkReply::NetworkError>();
        for (int i = 0; i < errors.keyCount(); ++i) {
            if (const auto error = QNetworkReply::NetworkError(errors.value(i)); error != QNetworkReply::TimeoutError)
                requireWords(TransferErrors::ofReply(FailedReply(error, 200)));
        }
    }

    void hasWordsForEveryStatus()
    {
        for (int status = 400; status < 600; ++status) {
            const ZLError error = TransferErrors::ofStatus(FailedReply(QNetworkReply::UnknownContentError, status));
            requireWords(error);
            QVERIFY(error.description.endsWith(u"(HTTP status %1)."_qs.arg(status)));
        }
    }

    void knowsWhatMayHaveHappened_data()
    {
        const TestTable<QString, int, bool> row({"domain", "code", "may"});
        row("a fault", u"Response error"_qs, 500, false);
        row("refused by the host", u"HTTP"_qs, 403, false);
        row("an error of the host", u"HTTP"_qs, 500, true);
        row("no such host", u"NSURLErrorDomain"_qs, -1003, false);
        row("no answer", u"NSURLErrorDomain"_qs, -1001, true);
        row("a file", u"ZLFile"_qs, -1001, false);
    }
    void knowsWhatMayHaveHappened()
    {
        QFETCH(QString, domain);
        QFETCH(int, code);
        QTEST(TransferErrors::mayHaveHappened({domain, code, {}}), "may");
    }
};

static const RegisteredTest<TransferErrorsTest> registered;
#include "TransferErrorsTest.moc"
