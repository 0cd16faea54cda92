#pragma once
// One run of the program with its Qt host, offscreen; message boxes are collected instead of
// shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/forms.h"
#include "app/start_window.h"
#include "platform/qt/qt_host.h"

struct Session {
  explicit Session(std::unique_ptr<plat::Program> p = app::newProgram())
      : program(std::move(p)), host(*program, app::kProgramTitle) {
    host.setMessageBoxHook([this](std::string_view text) { messages.emplace_back(text); });
    program->start();
    QApplication::processEvents();
  }
  template <class W>
  W* get(int n, std::string_view name) {
    auto* w = qobject_cast<W*>(host.control(n, name));
    EXPECT_NE(w, nullptr) << "Form" << n << "." << name;
    return w;
  }
  void click(int n, std::string_view name) {
    if (auto* b = get<QPushButton>(n, name)) QTest::mouseClick(b, Qt::LeftButton);
  }

  std::unique_ptr<plat::Program> program;
  plat::qt::QtHost host;
  std::vector<std::string> messages;
};
