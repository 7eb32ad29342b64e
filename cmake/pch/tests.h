// Widget tests: the widgets header plus the test frameworks.
#pragma once
#include "widgets.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
