// kito-console: the PC's side of a session with the tester simulator, on the
// console, until the programs exist (and where there is no display). It goes
// through the programs' serial link and settings store and prints both sides
// of the line, passwords masked.
//
//   kito-console setup APPLICATION PORT DEVICE   store "Properties"/"CommPort"
//                                                 PORT and "Ports"/"COM<PORT>"
//                                                 DEVICE in APPLICATION's store
//   kito-console terminal          the terminal's opening on port 1: "gotg",
//                                  "gom?", some trace, "gov?"
//   kito-console charges           a local read-out on port 1, then a
//                                  transfer through the modem on port 2

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/serial/serial_link.h"
#include "platform/settings/settings_store.h"
#include "tester.h"

namespace {

std::string Shown(const std::string& unit) {
  std::string text;
  for (unsigned char c : unit) {
    if (c == '\r' || c == '\n') continue;
    text += c < 0x20 || c == 0x7F ? '.' : static_cast<char>(c);
  }
  return text;
}

// One conversation on one port: sends, waits for a unit, prints both sides.
class Session : public QObject {
 public:
  struct Step {
    std::string send;     // written first (CR LF added unless raw)
    bool raw = false;     // written as it is
    bool secret = false;  // printed masked
    std::string until;    // then wait for a unit holding this
    int units = 0;        // or for this many units
    int waitMs = 0;       // or for this long
  };

  Session(const QString& application, int port, std::vector<Step> steps)
      : store_(application), link_(store_), steps_(std::move(steps)) {
    link_.SetPortNumber(port);
    connect(&link_, &kito::SerialLink::Received, this, [this](const QByteArray& bytes) {
      buffer_ += bytes.toStdString();
      Cut();
      Check();
    });
    connect(&link_, &kito::SerialLink::Failed, this, [this](const QString& text) {
      std::cout << "line failed: " << text.toStdString() << std::endl;
      Finish(false);
    });
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (steps_[index_].waitMs > 0) return Next();
      std::cout << "no answer: waited in vain for \"" << steps_[index_].until << "\"" << std::endl;
      Finish(false);
    });
  }

  void Run(std::function<void(bool)> done) {
    done_ = std::move(done);
    std::cout << "--- " << store_.Application().toStdString() << " on COM" << link_.PortNumber()
              << " (" << link_.DevicePath().toStdString() << ")" << std::endl;
    if (!link_.Open()) {
      std::cout << link_.LastError().toStdString() << std::endl;
      return Finish(false);
    }
    index_ = 0;
    Start();
  }

 private:
  void Start() {
    if (index_ >= steps_.size()) return Finish(true);
    const Step& step = steps_[index_];
    if (!step.send.empty()) {
      std::cout << "PC>   " << (step.secret ? "*****" : Shown(step.send)) << std::endl;
      link_.Write(QByteArray::fromStdString(step.raw ? step.send : step.send + "\r\n"));
    }
    seen_ = 0;
    timer_.start(step.waitMs > 0 ? step.waitMs : 15000);
    Check();
  }
  void Next() {
    ++index_;
    Start();
  }
  // Cuts units as the programs do: a prompt up to ":" while a "$" is there,
  // else lines.
  void Cut() {
    for (;;) {
      std::size_t end;
      if (buffer_.find('$') != std::string::npos && buffer_.find(':') != std::string::npos)
        end = buffer_.find(':');
      else if ((end = buffer_.find('\n')) == std::string::npos)
        return;
      const std::string unit = buffer_.substr(0, end + 1);
      buffer_.erase(0, end + 1);
      if (Shown(unit).empty()) continue;
      std::cout << "Kito< " << Shown(kitosim::Tester::MaskForLog(unit)) << std::endl;
      units_.push_back(unit);
    }
  }
  void Check() {
    if (index_ >= steps_.size() || done_ == nullptr) return;
    const Step& step = steps_[index_];
    bool met = false;
    while (!units_.empty()) {
      const std::string unit = units_.front();
      units_.erase(units_.begin());
      ++seen_;
      if (!step.until.empty() && unit.find(step.until) != std::string::npos) met = true;
    }
    if (step.units > 0 && seen_ >= step.units) met = true;
    if (met) {
      timer_.stop();
      Next();
    }
  }
  void Finish(bool ok) {
    timer_.stop();
    link_.Close();
    if (auto done = std::move(done_)) {
      done_ = nullptr;
      done(ok);
    }
  }

  kito::SettingsStore store_;
  kito::SerialLink link_;
  std::vector<Step> steps_;
  std::size_t index_ = 0;
  int seen_ = 0;
  std::string buffer_;
  std::vector<std::string> units_;
  QTimer timer_;
  std::function<void(bool)> done_;
};

int Usage() {
  std::cerr << "usage: kito-console setup APPLICATION PORT DEVICE | terminal | charges\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "setup") {
    kito::SettingsStore store(QString::fromStdString(args[1]));
    const QString port = QString::fromStdString(args[2]);
    if (!store.Save("Properties", "CommPort", port) ||
        !store.Save("Ports", "COM" + port, QString::fromStdString(args[3]))) {
      std::cerr << "kito-console: " << store.LastError().toStdString() << "\n";
      return 1;
    }
    return 0;
  }
  if (args.size() != 1 || (args[0] != "terminal" && args[0] != "charges")) return Usage();

  using Step = Session::Step;
  std::vector<std::unique_ptr<Session>> sessions;
  if (args[0] == "terminal") {
    // What the terminal sends when its window first opens, then the monitor
    // for a while, then the call-record dialog's query.
    sessions.push_back(
        std::make_unique<Session>("Mirant", 1,
                                  std::vector<Step>{{"gotg", false, false, "~", 0, 0},
                                                    {"gom?", false, false, "*Monitor", 0, 0},
                                                    {"", false, false, "", 12, 0},
                                                    {"gov?", false, false, "*Connection", 0, 0}}));
  } else {
    // A local read-out as the accounting program starts it, then a transfer
    // from the remote tester through the modem, ended by escape and hang-up.
    sessions.push_back(
        std::make_unique<Session>("Zolvar", 1,
                                  std::vector<Step>{{"gove0", false, false, "", 0, 300},
                                                    {"govi", false, false, "#Stop", 0, 0}}));
    sessions.push_back(std::make_unique<Session>(
        "Zolvar", 2,
        std::vector<Step>{{"atE0X0&K0", false, false, "OK", 0, 0},
                          {"atdt0301234567", false, false, "$password", 0, 0},
                          {"pelro", false, true, "welcome", 0, 0},
                          {"gove0", false, false, "", 0, 300},
                          {"govi", false, false, "#Stop", 0, 0},
                          {"+++", true, false, "OK", 0, 0},
                          {"atH0", false, false, "OK", 0, 0}}));
  }
  std::size_t next = 0;
  int status = 0;
  std::function<void(bool)> runNext = [&](bool ok) {
    if (!ok) {
      status = 1;
      return QCoreApplication::exit(1);
    }
    if (next == sessions.size()) return QCoreApplication::exit(0);
    sessions[next++]->Run(runNext);
  };
  QTimer::singleShot(0, [&] { runNext(true); });
  app.exec();
  return status;
}
