#pragma once

#include <string>

#include <SFML/Graphics/Text.hpp>

// One line of text on the panel, set in the global font. Its top-left corner
// stays fixed: a longer text grows to the right.
class TextObject {
public:
    std::string ID;
    sf::Text text;
    bool visible;

    TextObject(std::string ID, std::string s, double x, double y, double size);
    void SetText(std::string s);
    void SetColor(sf::Color c);
    void SetPosition(double x, double y);
    void SetSize(unsigned int n);
    void SetVisibility(bool v);
};
