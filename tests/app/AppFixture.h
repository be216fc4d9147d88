#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/QtTestApp.h"
#include "support/TempDir.h"
#include "ui/WindowImplBase.h"

// The repository's skin folder (so a test sees skin edits without a build) and its resources.
void UseSourceSkin();

// A fresh account and the source skin for every test; modal answers left over are dropped.
class AppTest : public ::testing::Test {
  protected:
    AppTest() {
        TestApp();
        UseSourceSkin();
    }
    ~AppTest() override { ClearModalAnswers(); }

    // Writes configure.ini of the account with the lines of section "global".
    void WriteConfig(const std::vector<std::string>& lines) const;
    std::string ConfigText() const;

    TempAccount account_;
};

// The live windows whose class name is name.
std::vector<WindowImplBase*> WindowsOfClass(const QString& name);
