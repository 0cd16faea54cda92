/*
 * Reads a scenario script and drives one program through it, command by command, stopping at the
 * first command the program refuses or whose expectation does not hold. runFile checks the path
 * and the size, splits the text into lines and hands each non-blank line's words to Run::execute.
 * Every problem travels up as a Failure and is printed with the number of the line reached. Run
 * owns the current program and the random draws scripted for it, and `launch` first calls finish,
 * so a message box or draw left from the old run fails at that line. The verdict is one line,
 * starting with PASS or FAIL.
 */
#include "scenario.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/forms.h"
#include "platform/program.h"

namespace scenario {

namespace {

// Thrown for every script error. It does not derive from std::exception, so runFile catches it on
// its own and prints `what` after the line number.
struct Failure {
  std::string what;
};

// Far more than any script needs; a file beyond it is not a script.
constexpr std::size_t kMaxFileBytes = 16 << 20;

// Lines end at LF, CRLF or a lone CR, so a file saved with any of them reads alike.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // A CR directly followed by LF ends one line. For "a\r\nb": at i=1 the loop pushes "a", steps
    // over the LF to i=2 and sets start=3, so no empty line appears between "a" and "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A last line without a terminator is kept. A trailing terminator adds no empty line, and an
  // empty text gives no lines at all.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Quoted arguments are texts; bare words are names and states.
std::vector<std::string> tokenize(const std::string& line, std::vector<bool>& quotedArgs) {
  std::vector<std::string> out;
  quotedArgs.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // '#' starts a comment only where a word would begin. The bare-word loop below stops at
      // blanks alone, so a '#' inside a word such as a#b stays part of it.
      break;
    } else if (c == '"') {
      std::string s;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\') {
          // Only a quote and a backslash are written escaped: any other would be a text the
          // script's author did not mean.
          if (i + 1 >= line.size()) break;
          if (line[i + 1] != '"' && line[i + 1] != '\\')
            throw Failure{"unknown escape in a quoted text: \\" + line.substr(i + 1, 1)};
          s += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          ++i;
          closed = true;
          break;
        } else {
          s += line[i++];
        }
      }
      if (!closed) throw Failure{"unclosed quote"};
      // An empty quoted text "" still yields an argument, so it differs from giving no argument at
      // all.
      out.push_back(std::move(s));
      // quotedArgs runs parallel to out. The expectations use it to tell the quoted text "enabled"
      // from the bare state enabled.
      quotedArgs.push_back(true);
    } else {
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
      out.push_back(line.substr(i, j - i));
      quotedArgs.push_back(false);
      i = j;
    }
  }
  return out;
}

struct Target {
  int form = 0;
  std::string control;  // empty for a whole window
};

// Every control name that some window of the program has: a name outside it is a misspelling,
// never a control that a window lacks.
bool knownControlName(std::string_view name) {
  // Built once, on the first call, from the layouts of windows 1 to kMaxWindows-1. A name that any
  // window has passes here; whether the window actually named has that control is checked later.
  static const std::set<std::string, std::less<>> names = [] {
    std::set<std::string, std::less<>> out;
    for (int n = 1; n < plat::Program::kMaxWindows; ++n)
      if (const plat::WindowLayout* layout = app::formLayout(n))
        for (const plat::ControlLayout& c : layout->controls) out.emplace(c.name);
    return out;
  }();
  return names.find(name) != names.end();
}

bool isWord(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// FormN or FormN.Control, each a whole word: N without leading zeros, nothing after the name.
Target parseTarget(const std::string& t) {
  if (t.rfind("Form", 0) != 0) throw Failure{"not a window: " + t};
  const std::size_t dot = t.find('.');
  // The number is the text between "Form" and the first dot. "Form12.Label8" gives "12"; a bare
  // "Form" gives an empty number, which from_chars rejects; "Form007" fails the leading-zero rule;
  // "Form-1" parses as -1 and is refused by the range check below.
  const std::string number = t.substr(4, dot == std::string::npos ? std::string::npos : dot - 4);
  Target out;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), out.form);
  if (ec != std::errc() || end != number.data() + number.size() ||
      (number.size() > 1 && number[0] == '0'))
    throw Failure{"not a window: " + t};
  // Only the program's own windows: a number past the last, or 0, names none.
  if (out.form <= 0 || out.form >= plat::Program::kMaxWindows || !app::formLayout(out.form))
    throw Failure{"no such window: " + t};
  if (dot == std::string::npos) return out;
  // Everything after the first dot is taken, so "Form1.a.b" gives "a.b", which isWord rejects at
  // the second dot.
  out.control = t.substr(dot + 1);
  if (!isWord(out.control)) throw Failure{"not a control name: " + t};
  if (!knownControlName(out.control))
    throw Failure{"no window has a control named " + out.control + ": " + t};
  return out;
}

std::string formName(int n) { return "Form" + std::to_string(n); }

// Holds one program at a time, replaced at each launch. quoted_ keeps the flags of the command now
// being executed, for expect to read.
class Run {
 public:
  Run() { launch(); }

  void launch() {
    // Cleared together with the new program, so finish weighs only the draws scripted since this
    // launch.
    scripted_.clear();
    program_ = app::newProgram();
    program_->start();
  }

  void execute(const std::vector<std::string>& a, const std::vector<bool>& quotedArgs, int line) {
    quoted_ = quotedArgs;
    const std::string& cmd = a[0];
    // The count includes the command word itself, so need(2) means exactly one argument.
    auto need = [&](std::size_t n) {
      if (a.size() != n) throw Failure{cmd + " takes " + std::to_string(n - 1) + " argument(s)"};
    };
    plat::Program& p = *program_;
    // Once the program has ended, its windows are gone for the user: nothing but a new run or the
    // check that it ended is left to do.
    if (p.ended() && cmd != "launch" && !(cmd == "expect" && a.size() >= 2 && a[1] == "ended"))
      throw Failure{cmd + " after the program has ended"};
    if (cmd == "click") {
      need(2);
      const Target t = control(a[1]);
      // The program's actions return an empty string on success or a reason; check turns the
      // reason into a Failure.
      check(p.click(t.form, t.control));
    } else if (cmd == "type") {
      need(3);
      const Target t = control(a[1]);
      check(p.type(t.form, t.control, a[2]));
    } else if (cmd == "pick") {
      need(3);
      const Target t = control(a[1]);
      check(p.pick(t.form, t.control, a[2]));
    } else if (cmd == "activate") {
      need(2);
      check(p.activate(parseTarget(a[1]).form));
    } else if (cmd == "close") {
      need(2);
      check(p.close(parseTarget(a[1]).form));
    } else if (cmd == "set") {
      need(3);
      const Target t = control(a[1]);
      plat::Window& w = p.form(t.form);
      // set writes the text straight into the control, with no click or typing. has() is needed
      // because the name may belong only to some other window.
      if (!w.has(t.control)) throw Failure{formName(t.form) + " has no " + t.control};
      w.setText(w.index(t.control), a[2]);
    } else if (cmd == "draws") {
      if (a.size() < 2) throw Failure{"draws takes values"};
      for (std::size_t i = 1; i < a.size(); ++i) {
        float r = 0;
        const char* end = a[i].data() + a[i].size();
        const auto parsed = std::from_chars(a[i].data(), end, r);
        if (parsed.ec != std::errc() || parsed.ptr != end) throw Failure{"not a number: " + a[i]};
        // Written as a negation so that a NaN, which from_chars accepts, fails: every comparison
        // with NaN is false. "1" and "-0.5" fail too, and "0.5x" has already failed the ptr check.
        if (!(r >= 0 && r < 1)) throw Failure{"a draw must lie in 0 <= r < 1: " + a[i]};
        p.random().script(r);
        scripted_.push_back({a[i], line});
      }
    } else if (cmd == "enter") {
      need(3);
      enter(a[1], a[2]);
    } else if (cmd == "launch") {
      need(1);
      // The old run must finish cleanly first, so an unexpected message or an untaken draw fails
      // at the launch line.
      finish();
      launch();
    } else if (cmd == "expect") {
      expect(a);
    } else {
      throw Failure{"unknown command " + cmd};
    }
  }

  // At the end of a run: every message box must have been expected, and every scripted draw
  // taken; a draw left over means the checks after it did not see the values the script chose.
  void finish() {
    auto& m = program_->messages();
    // expect message consumes messages from the front, so any message still here was never
    // expected. Only the first one is named.
    if (!m.empty()) throw Failure{"no message expected, found " + quotedText(m.front())};
    const std::size_t left = program_->random().scriptedLeft();
    if (left == 0) return;
    // The leftover draws are counted from the end of scripted_. With 0.1 0.2 0.3 scripted and one
    // left, first points at 0.3, and the failure names it and the line it came from.
    const auto first = scripted_.end() - static_cast<std::ptrdiff_t>(left);
    std::string words;
    for (auto d = first; d != scripted_.end(); ++d) words += " " + d->word;
    throw Failure{"scripted draws never taken:" + words + " (from line " +
                  std::to_string(first->line) + ")"};
  }

 private:
  static Target control(const std::string& t) {
    Target out = parseTarget(t);
    // parseTarget accepts a window on its own; commands that act on a control refuse it here.
    if (out.control.empty()) throw Failure{"not a control: " + t};
    return out;
  }

  static void check(const std::string& why) {
    if (!why.empty()) throw Failure{why};
  }

  // "enter STR 40" clicks Form1.Command1, then Form2.Command4, Form2.Command10 (the keypad's 0)
  // and Form2.Command12. With empty digits only Command12 is clicked.
  void enter(const std::string& field, const std::string& digits) {
    static const std::vector<std::pair<std::string, std::string>> kButtons = {
        {"LV", "Command8"},  {"HP", "Command10"}, {"MP", "Command11"}, {"STR", "Command1"},
        {"VIT", "Command2"}, {"INT", "Command3"}, {"MEN", "Command4"}, {"AGI", "Command5"},
        {"DEX", "Command6"}, {"LUK", "Command7"}};
    std::string button;
    for (const auto& [name, b] : kButtons)
      if (name == field) button = b;
    if (button.empty()) throw Failure{"no field " + field};
    plat::Program& p = *program_;
    check(p.click(1, button));
    for (char c : digits) {
      // A non-digit stops the entry midway, after the clicks before it have already reached the
      // program.
      if (c < '0' || c > '9') throw Failure{"not a digit: " + digits};
      const int key = c == '0' ? 10 : c - '0';
      check(p.click(2, "Command" + std::to_string(key)));
    }
    check(p.click(2, "Command12"));
  }

  void expect(const std::vector<std::string>& a) {
    plat::Program& p = *program_;
    // "ended" and "message" are handled before parseTarget because they are not targets. The
    // layout words come next, but only when written bare.
    if (a.size() < 2) throw Failure{"expect what?"};
    if (a[1] == "ended") {
      if (a.size() != 2) throw Failure{"expect ended takes nothing more"};
      if (!p.ended()) throw Failure{"expected the program to have ended, found it running"};
      return;
    }
    if (a[1] == "message") {
      if (a.size() != 3) throw Failure{"expect message takes a text"};
      auto& m = p.messages();
      if (m.empty()) throw Failure{"expected message " + quotedText(a[2]) + ", found none"};
      const std::string found = m.front();
      m.pop_front();
      if (found != a[2])
        throw Failure{"expected message " + quotedText(a[2]) + ", found " + quotedText(found)};
      return;
    }
    const Target t = parseTarget(a[1]);
    // Null when the window is not loaded; a window-level check then finds "absent".
    const plat::Window* w = p.existing(t.form);
    const std::string name = a[1];
    if (a.size() >= 3 && !quoted_[2] && isLayoutCheck(t, a[2])) {
      expectLayout(t, a);
      return;
    }
    if (t.control.empty()) {
      if (a.size() != 3) throw Failure{"expect " + name + " takes shown, hidden or absent"};
      const std::string found = !w ? "absent" : w->shown() ? "shown" : "hidden";
      if (a[2] != "shown" && a[2] != "hidden" && a[2] != "absent")
        throw Failure{"expect " + name + " takes shown, hidden or absent"};
      if (found != a[2]) throw Failure{"expected " + name + " " + a[2] + ", found " + found};
      return;
    }
    // A control's "absent" asks the layout, not the loaded window, so it passes when the layout
    // has no such control, even if the window itself is not loaded.
    if (a.size() == 3 && !quoted_[2] && a[2] == "absent") {
      const plat::WindowLayout* layout = app::formLayout(t.form);
      if (layout && layout->indexOf(t.control) >= 0)
        throw Failure{"expected " + name + " absent, found it"};
      return;
    }
    if (!w) throw Failure{"expected " + name + ", found " + formName(t.form) + " absent"};
    if (!w->has(t.control)) throw Failure{"expected " + name + ", found no such control"};
    const int i = w->index(t.control);
    if (a.size() >= 3 && !quoted_[2] && a[2] == "items") {
      if (w->layout().controls[static_cast<std::size_t>(i)].kind != plat::ControlKind::ComboBox)
        throw Failure{"expected " + name + " items, found a control without a list"};
      // The remaining words, quoted or not, form the expected list in order. "items" with nothing
      // after it expects an empty list.
      std::vector<std::string> want(a.begin() + 3, a.end());
      const auto& have = w->items(i);
      if (have != want) {
        auto join = [](const std::vector<std::string>& v) {
          std::string s;
          for (const auto& x : v) s += (s.empty() ? "" : " ") + quotedText(x);
          return s.empty() ? std::string("no items") : s;
        };
        throw Failure{"expected " + name + " items " + join(want) + ", found " + join(have)};
      }
      return;
    }
    // What the monkey's replays end with: the control no longer shows the text that broke an
    // invariant.
    if (a.size() == 4 && !quoted_[2] && a[2] == "not") {
      // The text must be quoted, so a bare word after not is refused rather than compared.
      if (!quoted_[3]) throw Failure{"expect " + name + " not takes a text"};
      if (w->text(i) == a[3])
        throw Failure{"expected " + name + " not " + quotedText(a[3]) + ", found it"};
      return;
    }
    if (a.size() != 3) throw Failure{"expect " + name + " takes one text or state"};
    // States count only when bare; a quoted "enabled" falls through and is compared as text.
    if (!quoted_[2] && (a[2] == "enabled" || a[2] == "disabled")) {
      const std::string found = w->enabled(i) ? "enabled" : "disabled";
      if (found != a[2]) throw Failure{"expected " + name + " " + a[2] + ", found " + found};
      return;
    }
    // A bare word other than the known states is refused instead of being compared as text.
    if (!quoted_[2]) throw Failure{"expect " + name + ": unknown state " + a[2]};
    if (w->text(i) != a[2])
      throw Failure{"expected " + name + " " + quotedText(a[2]) + ", found " +
                    quotedText(w->text(i))};
  }

  // A window target takes client, taborder or focus; a control target takes only at.
  static bool isLayoutCheck(const Target& t, const std::string& word) {
    return t.control.empty() ? word == "client" || word == "taborder" || word == "focus"
                             : word == "at";
  }

  // The layout checks: a window's client area, a control's rectangle, the keyboard order and
  // the control holding the focus.
  void expectLayout(const Target& t, const std::vector<std::string>& a) {
    const std::string& what = a[2];
    const std::string head = "expected " + a[1] + " " + what;
    const plat::WindowLayout* layout = app::formLayout(t.form);
    if (!layout) throw Failure{head + ", found no such window"};
    if (what == "client" || what == "at") {
      // Four values follow: left, top, width and height. "-" skips one, so "Form1.Text1 at 120 -
      // 975 -" checks only left and width, yet a mismatch prints all four values found.
      if (a.size() != 7) throw Failure{"expect " + a[1] + " " + what + " takes L T W H"};
      plat::Rect found = layout->client;
      if (what == "at") {
        const int i = layout->indexOf(t.control);
        if (i < 0) throw Failure{head + ", found no such control"};
        found = layout->controls[static_cast<std::size_t>(i)].rect;
      }
      const int have[4] = {found.left, found.top, found.width, found.height};
      std::string want, seen;
      bool same = true;
      for (int k = 0; k < 4; ++k) {
        const std::string& word = a[3 + static_cast<std::size_t>(k)];
        want += " " + word;
        seen += " " + std::to_string(have[k]);
        if (word == "-") continue;
        int n = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
        if (ec != std::errc() || end != word.data() + word.size())
          throw Failure{"not a number of twips: " + word};
        // Parsing goes on after a mismatch, so a malformed word later in the line is still
        // reported as such.
        same = same && n == have[k];
      }
      if (!same) throw Failure{head + want + ", found" + seen};
      return;
    }
    if (what == "taborder") {
      std::string want, seen;
      for (std::size_t k = 3; k < a.size(); ++k) want += " " + a[k];
      // The order is compared as joined names, so the count and the order must both match.
      // "taborder" with no names passes only if no control is in the order.
      for (int i : layout->tabOrder())
        seen += " " + std::string(layout->controls[static_cast<std::size_t>(i)].name);
      if (want != seen) throw Failure{head + want + ", found" + (seen.empty() ? " none" : seen)};
      return;
    }
    // focus
    if (a.size() != 4) throw Failure{"expect " + a[1] + " focus takes one control"};
    // The layout is known from parseTarget, but the focus lives in the loaded window, which may
    // not exist.
    const plat::Window* w = program_->existing(t.form);
    if (!w) throw Failure{head + " " + a[3] + ", found " + formName(t.form) + " absent"};
    const int f = w->focus();
    const std::string seen =
        f < 0 ? "none" : std::string(layout->controls[static_cast<std::size_t>(f)].name);
    if (seen != a[3]) throw Failure{head + " " + a[3] + ", found " + seen};
  }

  struct Draw {
    std::string word;  // as the script wrote it
    int line = 0;
  };

  std::unique_ptr<plat::Program> program_;
  std::vector<bool> quoted_;
  std::vector<Draw> scripted_;  // this run's, in order
};

}  // namespace

bool runFile(const std::string& path, std::ostream& out) {
  auto refuse = [&](const std::string& why) {
    out << "FAIL " << path << ": " << why << "\n";
    return false;
  };
  // Only a regular file is read, and only up to a bound: a folder, a device or a pipe would
  // otherwise read as an empty script, or never end.
  std::error_code error;
  // This overload reports through `error` instead of throwing. A missing path is reported before
  // the error code is looked at.
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return refuse("no such file");
  if (error) return refuse("cannot open: " + error.message());
  if (status.type() == std::filesystem::file_type::directory) return refuse("a folder, not a file");
  if (status.type() != std::filesystem::file_type::regular) return refuse("not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("cannot open: " + std::string(std::strerror(errno)));
  std::string text;
  char chunk[1 << 16];
  // read fails on the final short chunk, but gcount still holds its bytes, so they are appended
  // too. The bound is checked after each chunk, so at most one chunk beyond kMaxFileBytes is ever
  // held.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes)
      return refuse("longer than " + std::to_string(kMaxFileBytes) + " bytes");
  }
  // bad() marks a real read error, as opposed to the end of file that ends the loop normally.
  if (in.bad()) return refuse("cannot read: " + std::string(std::strerror(errno)));

  const std::vector<std::string> lines = splitLines(text);
  // Counts every line, blank ones included, so failures carry the file's own line numbers. A
  // failure in finish carries the number of the last line.
  int number = 0;
  bool commands = false;
  try {
    Run run;
    for (const std::string& line : lines) {
      ++number;
      std::vector<bool> quotedArgs;
      const std::vector<std::string> args = tokenize(line, quotedArgs);
      if (args.empty()) continue;
      commands = true;
      run.execute(args, quotedArgs, number);
    }
    run.finish();
  } catch (const Failure& f) {
    out << "FAIL " << path << ":" << number << ": " << f.what << "\n";
    return false;
  } catch (const std::exception& e) {
    out << "FAIL " << path << ":" << number << ": " << e.what() << "\n";
    return false;
  }
  // A script that does nothing checks nothing.
  if (!commands) return refuse("no command in it");
  // runPath relies on this exact "PASS " prefix to match the returned status.
  out << "PASS " << path << "\n";
  return true;
}

}  // namespace scenario
