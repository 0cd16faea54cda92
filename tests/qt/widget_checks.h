#pragma once
// The Qt monkey's verdict on one window and one control: does the widget show what the program's
// window holds? Kept apart from the run so a test can hand it widgets that no run would show.
#include <QChar>
#include <QRegularExpression>
#include <QString>
#include <optional>
#include <string>

namespace widget_checks {

// A label too narrow for its text may show it cut, "…" where the cut is, with the front of the
// text and its exponent kept: a number cut without its exponent would read as a smaller one.
inline bool showsText(const QString& shown, const QString& text) {
  if (shown == text) return true;
  const qsizetype cut = shown.indexOf(QChar(0x2026));
  if (cut < 0) return false;
  const QString head = shown.left(cut);
  const QString tail = shown.mid(cut + 1);
  static const QRegularExpression exponent(QStringLiteral("[0-9](E[+-][0-9]+)$"));
  if (const QRegularExpressionMatch m = exponent.match(text);
      m.hasMatch() && !tail.endsWith(m.captured(1)))
    return false;
  return head.size() + tail.size() < text.size() && text.startsWith(head) && text.endsWith(tail);
}

// Why a window's widget is not as the program holds it (form: "FormN"), or nothing.
inline std::optional<std::string> windowDiffers(const std::string& form, bool shown,
                                                bool widgetVisible) {
  if (widgetVisible == shown) return std::nullopt;
  return form +
         (shown ? " is shown but its widget is not" : " is hidden but its widget is visible");
}

// Why a control's widget is not as the program holds it (name: "FormN.Control"), or nothing. A
// picture shows no text: `shown` is empty for it.
inline std::optional<std::string> controlDiffers(const std::string& name, bool enabled,
                                                 const std::string& text, bool widgetEnabled,
                                                 const std::optional<QString>& shown) {
  if (widgetEnabled != enabled)
    return name + (enabled ? " is enabled, its widget not" : " is disabled, its widget not");
  if (shown && !showsText(*shown, QString::fromStdString(text)))
    return name + " holds \"" + text + "\", its widget shows \"" + shown->toStdString() + "\"";
  return std::nullopt;
}

}  // namespace widget_checks
