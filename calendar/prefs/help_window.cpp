/*
 * Loads help pages from compiled Qt resources and shows them in browser windows, one per owning
 * window. HelpTopicUrl and HelpTopicExists build the qrc: URL and the ":/" path from the same
 * topic name, so ShowTopic can check that the file exists before it sets the browser's source, and
 * shows an inline notice when it does not. HelpViewer keeps owner and window as QPointer pairs, so
 * a window deleted elsewhere reads as null and is skipped. Help windows are not deleted when
 * closed, so the next request for the same owner reshows the same window.
 */
#include "help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this file-level helper, which
// InitHelpResources calls from inside hs.
static void InitHelpQrc()
{
    Q_INIT_RESOURCE(help);
}

namespace hs {

void InitHelpResources()
{
    InitHelpQrc();
}

QString HelpTopicUrl(std::string_view topic)
{
    // The topic's bytes are read as Latin-1, so "html/a.htm" becomes "qrc:/help/html/a.htm".
    return QStringLiteral("qrc:/help/") + QString::fromLatin1(topic.data(), static_cast<qsizetype>(topic.size()));
}

bool HelpTopicExists(std::string_view topic)
{
    return QFile::exists(QStringLiteral(":/help/") +
                         QString::fromLatin1(topic.data(), static_cast<qsizetype>(topic.size())));
}

THelpWindow::THelpWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Hearthstead Help"));
    // Closing only hides the window, so HelpViewer can reuse it later with its Back and Forward
    // history intact.
    setAttribute(Qt::WA_DeleteOnClose, false);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenLinks(true);
    // Links are followed inside the browser, and external links are not handed to the system.
    browser_->setOpenExternalLinks(false);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    // Both buttons start disabled and are then enabled or disabled by the browser's history
    // signals.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, this, [this] { ShowTopic("html/cale1nzi.htm"); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The caption follows the page's document title and falls back to the plain caption when the
    // page has none.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Hearthstead Help")
                                       : QStringLiteral("Hearthstead Help - ") + title);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(640, 560);
}

void THelpWindow::ShowTopic(std::string_view topic)
{
    if (!HelpTopicExists(topic)) {
        browser_->setHtml(QStringLiteral("<h2>Topic not found</h2><p>The help topic <b>%1</b> is not part of this "
                                         "help file.</p>")
                              .arg(QString::fromLatin1(topic.data(), static_cast<qsizetype>(topic.size()))
                                       .toHtmlEscaped()));
        return;
    }
    browser_->setSource(QUrl(HelpTopicUrl(topic)));
}

THelpWindow* HelpViewer::ShowHelpTopic(QWidget* owner, std::string_view topic)
{
    THelpWindow* window = nullptr;
    // An entry whose window has been deleted holds a null QPointer and is skipped. Entries are
    // only ever appended.
    for (auto& e : windows_) {
        if (e.window && e.owner == owner) {
            window = e.window;
            break;
        }
    }
    if (!window) {
        window = new THelpWindow(owner);
        windows_.push_back({owner, window});
    }
    window->ShowTopic(topic);
    // Raising and activating also bring forward a window that is already open behind others.
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void HelpViewer::CloseAll()
{
    for (auto& e : windows_) {
        if (e.window)
            e.window->close();
    }
}

int HelpViewer::OpenCount() const
{
    int n = 0;
    for (const auto& e : windows_) {
        // Closed help windows still exist but are hidden, so only the visible ones are counted.
        if (e.window && e.window->isVisible())
            ++n;
    }
    return n;
}

} // namespace hs
