#pragma once

// Fakes of the world around the terminal's logic: a store in memory, a port
// that records what is written, a monitor that keeps coloured pieces, and a
// main window that records panels and message boxes.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "mirant.h"
#include "service/dictionary.h"

QT_BEGIN_NAMESPACE
// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace mirant {
inline void PrintTo(const Reason& reason, std::ostream* out) {
  *out << '{' << reason.key.toStdString() << ' ' << reason.args.join(',').toStdString() << ' '
       << reason.system.toStdString() << '}';
}
}  // namespace mirant

namespace mirant::testing {

class FakeStore : public SettingsBackend {
 public:
  QMap<QString, QString> values;  // "Section/Key" -> text
  QString saveError;              // when set, every Save fails with it
  QString Get(const QString& section, const QString& key) const override {
    return values.value(section + "/" + key);
  }
  QString Save(const QString& section, const QString& key, const QString& value) override {
    if (!saveError.isEmpty()) return saveError;
    values[section + "/" + key] = value;
    return {};
  }
};

class FakePort : public SerialPort {
 public:
  bool open = false;
  bool failOpen = false;
  int number = 1;
  QString settings = "9600,n,8,1";
  QByteArray written;
  // Each write with the settings in force at that moment.
  std::vector<std::pair<QString, QByteArray>> writes;

  bool IsOpen() const override { return open; }
  QString Open() override {
    if (failOpen) return "no such device";
    open = true;
    return {};
  }
  void Close() override { open = false; }
  bool Write(const QByteArray& bytes) override {
    if (!open) return false;
    written += bytes;
    writes.emplace_back(settings, bytes);
    return true;
  }
  int PortNumber() const override { return number; }
  QString SetPortNumber(int n) override {
    if (n < 1 || n > 16 || open) return "bad port number";
    number = n;
    return {};
  }
  QString Settings() const override { return settings; }
  QString SetSettings(const QString& s) override {
    if (s.split(',').size() != 4) return "bad settings";
    settings = s;
    return {};
  }
};

struct Piece {
  Colour colour;
  QString text;
};

class FakeMonitor : public MonitorEditor {
 public:
  Colour colour = 0;
  std::vector<Piece> pieces;
  void SetColour(Colour c) override { colour = c; }
  void Insert(const QString& text) override { pieces.push_back({colour, text}); }
  // Counted, not copied: a test of a load's memory sees the load's own.
  qint64 Length() const override {
    qint64 length = 0;
    for (const auto& p : pieces) length += p.text.size();
    return length;
  }
  QString Text() const override {
    QString all;
    for (const auto& p : pieces) all += p.text;
    return all;
  }
  std::vector<TextRun> Runs() const override {
    std::vector<TextRun> runs;
    for (const auto& p : pieces) {
      QString text = p.text;
      text.remove('\r');
      AppendRun(runs, p.colour, text);
    }
    return runs;
  }
  void Clear() override { pieces.clear(); }
};

class FakeFontBox : public FontBox {
 public:
  QString name = "Courier";
  bool bold = false;
  bool italic = false;
  float size = 10;
  Colour colour = 0;
  QString FontName() const override { return name; }
  bool FontBold() const override { return bold; }
  bool FontItalic() const override { return italic; }
  float FontSize() const override { return size; }
  void SetFontName(const QString& n) override { name = n; }
  void SetFontBold(bool b) override { bold = b; }
  void SetFontItalic(bool i) override { italic = i; }
  void SetFontSize(float s) override { size = s; }
  void SetTextColour(Colour c) override { colour = c; }
};

struct Message {
  QString text;
  BoxIcon icon;
};

class FakeHost : public TerminalHost {
 public:
  QMap<QString, QString> panels;
  std::vector<Message> messages;
  bool answerYes = true;
  bool portShownOpen = false;
  int language = 1;
  // The terminal's dictionary, when a test reads the texts in a language;
  // without it a key stands for its text.
  std::shared_ptr<const tabrix::Dictionary> dictionary;
  Colour back = 0xFFFFFF;
  FakeFontBox monitorBox, extBox, desBox;
  bool lineNumbersCheck = false, selectModeCheck = false;
  int languageChecks = 0;
  std::function<bool()> portDialog = [] { return false; };
  // File dialogs answer from this list in turn (empty: cancelled); the
  // questions likewise (Yes when the list is used up).
  QStringList chosenFiles;
  QStringList dialogTitles;
  std::vector<Answer> answers;
  std::vector<bool> retries;
  QString caption = "Mirant";
  bool recordingShown = false;
  std::vector<bool> loadingCalls;
  QStringList handlerCalls;

  void ShowMessage(const QString& text, const QString&, BoxIcon icon) override {
    messages.push_back({text, icon});
  }
  bool AskYesNo(const QString& text, const QString&) override {
    messages.push_back({text, BoxIcon::Question});
    return answerYes;
  }
  Answer AskYesNoCancel(const QString& text, const QString&) override {
    messages.push_back({text, BoxIcon::Question});
    if (answers.empty()) return Answer::Yes;
    const Answer a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  bool AskRetryCancel(const QString& text, const QString&) override {
    messages.push_back({text, BoxIcon::Critical});
    if (retries.empty()) return false;
    const bool r = retries.front();
    retries.erase(retries.begin());
    return r;
  }
  QString ChooseFile(const QString& title, const QString&) override {
    dialogTitles << title;
    return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
  }
  void SetCaption(const QString& c) override { caption = c; }
  void ShowRecordingState(bool on) override { recordingShown = on; }
  void SetLoading(bool loading) override { loadingCalls.push_back(loading); }
  // Called after each panel text (a test acts in the middle of a long run).
  std::function<void(const QString& key)> onPanel;
  void SetPanel(const QString& key, const QString& text) override {
    panels[key] = text;
    if (onPanel) onPanel(key);
  }
  void ShowPortState(bool open) override { portShownOpen = open; }
  void SetBusy(bool) override {}
  bool ShowPortDialog() override { return portDialog(); }
  void ClearPanes() override {
    handlerCalls << "ClearPanes";
    pane.clear();
  }
  // The vertical pane as the pipeline and the click left it.
  PaneText pane;
  bool verticalShown = false;
  std::vector<int> readPercents;
  void ShowVerticalPane(const PaneText& p) override { pane = p; }
  void ClearDescriptionPane() override { handlerCalls << "ClearDescriptionPane"; }
  bool VerticalDecodingShown() const override { return verticalShown; }
  void ShowReadPercent(int percent) override { readPercents.push_back(percent); }
  FontBox& MonitorBox() override { return monitorBox; }
  FontBox& ExtendedBox() override { return extBox; }
  FontBox& DescriptionBox() override { return desBox; }
  Colour MonitorBackColour() const override { return back; }
  void SetMonitorBackColour(Colour c) override { back = c; }
  int DictionaryLanguage() const override { return language; }
  void SetDictionaryLanguage(int l) override { language = l; }
  // Keys stand for their texts, so tests see which message was meant.
  QString DictionaryText(const QString& key) const override {
    const std::string* text = dictionary ? dictionary->Text(key.toStdString(), language) : nullptr;
    return text ? QString::fromStdString(*text) : key;
  }
  void ShowLanguageChecks(int l) override { languageChecks = l; }
  void ShowLineNumbersCheck(bool on) override { lineNumbersCheck = on; }
  void ShowSelectModeCheck(bool on) override { selectModeCheck = on; }
  void AnalyseHandler() override { handlerCalls << "Analyse"; }
  void MonitorHandler() override { handlerCalls << "Monitor"; }
  void EinzelverbindungHandler() override { handlerCalls << "Connection"; }
  void LeftButtonHandler() override { handlerCalls << "tL"; }
  void OkButtonHandler() override { handlerCalls << "tO"; }
  void RightButtonHandler() override { handlerCalls << "tR"; }
  void EscButtonHandler() override { handlerCalls << "tX"; }
  void TextFirstLine(const QString& t) override { handlerCalls << "FL:" + t; }
  void TextSecondLine(const QString& t) override { handlerCalls << "SL:" + t; }
  void DfuHandler() override { handlerCalls << "Modem"; }
  void DfuResultHandler() override { handlerCalls << "ResultDfu"; }
  void ProtConnModHandler() override { handlerCalls << "ProtConn"; }
  void MarkRegularCauses() override { handlerCalls << "Cause"; }
};

// A module with its fakes, timers short.
struct Rig {
  FakeHost host;
  FakeMonitor monitor;
  FakePort port;
  FakeStore store;
  Mirant m{host, monitor, port, store, Timings{50, 50, 1000, 10}};

  Rig() { m.EndMarker = ";"; }
  // Opens the port and forgets what opening sent.
  void Open() {
    m.OpenPort();
    m.TimerCheckKito.stop();
    port.written.clear();
    port.writes.clear();
  }
  QString Sent() const { return QString::fromLatin1(port.written); }
};

// Runs the event loop until the condition holds (generous bound).
inline bool WaitFor(const std::function<bool()>& condition, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace mirant::testing
