#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string_view>
#include <vector>

class QTextBrowser;

namespace hs {

// Makes the bundled help pages available (they live in a static library).
void InitHelpResources();
// The resource URL of a topic such as "html/cale1nzi.htm".
QString HelpTopicUrl(std::string_view topic);
bool HelpTopicExists(std::string_view topic);

// A window that shows our own help pages, with links, Back and Forward.
class THelpWindow final : public QWidget
{
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* owner = nullptr);
    void ShowTopic(std::string_view topic);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// ShowHelpTopic and the closing of every help window at exit.
class HelpViewer final
{
public:
    // Opens the topic in the help window of `owner` (one help window per owning window).
    THelpWindow* ShowHelpTopic(QWidget* owner, std::string_view topic);
    void CloseAll();
    int OpenCount() const;

private:
    struct Entry
    {
        QPointer<QWidget> owner;
        QPointer<THelpWindow> window;
    };
    std::vector<Entry> windows_;
};

} // namespace hs
