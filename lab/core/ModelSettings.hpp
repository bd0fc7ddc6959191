#pragma once

#include <any>

// A model's own settings inside a run's settings, of a type its adapter
// defines (chain growth's initiators, termination and angle test; step
// growth's unbonding): held as a value, copied with the settings, and read or
// changed only as that type. Until first changed it reads as the type's
// defaults. Reading it as another model's type is a fault of the program
// (std::bad_any_cast).
class ModelSettings {
public:
    template <class Settings>
    Settings& As() {
        if (!held_.has_value()) held_.emplace<Settings>();
        return std::any_cast<Settings&>(held_);
    }

    template <class Settings>
    const Settings& As() const {
        static const Settings defaults{};
        return held_.has_value() ? std::any_cast<const Settings&>(held_) : defaults;
    }

private:
    std::any held_;
};
