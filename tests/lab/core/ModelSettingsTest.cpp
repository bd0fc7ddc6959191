// A model's own settings inside a run's settings: read as their defaults
// until changed, and a value, so that a sweep's copy of the settings changed
// for one point leaves the others as they were.
#include <gtest/gtest.h>

#include <any>

#include "lab/core/LabSettings.hpp"

namespace {

struct TwoSettings {
    int count = 3;
    double rate = 0.5;
};

struct OtherModelSettings {
    int count = 0;
};

TEST(ModelSettings, ReadAsTheirDefaultsUntilChanged) {
    const LabSettings untouched;
    EXPECT_EQ(untouched.model.As<TwoSettings>().count, 3);
    EXPECT_EQ(untouched.model.As<TwoSettings>().rate, 0.5);
    LabSettings changed;
    changed.model.As<TwoSettings>().rate = 2;
    EXPECT_EQ(changed.model.As<TwoSettings>().count, 3);
    EXPECT_EQ(changed.model.As<TwoSettings>().rate, 2);
}

TEST(ModelSettings, ACopyIsItsOwn) {
    LabSettings base;
    base.model.As<TwoSettings>().count = 7;
    LabSettings point = base;
    point.model.As<TwoSettings>().count = 9;
    const LabSettings& readBase = base;
    EXPECT_EQ(readBase.model.As<TwoSettings>().count, 7);
    EXPECT_EQ(point.model.As<TwoSettings>().count, 9);
    base = point;
    point.model.As<TwoSettings>().count = 11;
    EXPECT_EQ(readBase.model.As<TwoSettings>().count, 9);
}

TEST(ModelSettings, AnotherModelsTypeIsRefused) {
    LabSettings settings;
    settings.model.As<TwoSettings>().count = 1;
    EXPECT_THROW(settings.model.As<OtherModelSettings>(), std::bad_any_cast);
}

}  // namespace
