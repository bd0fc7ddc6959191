/*
 * Wraps an sf::Text with an ID and a visible flag; the flag is only stored here, and whoever draws
 * the text must check it.
 */
#include "ui/TextObject.hpp"

#include <locale>

#include "ui/GlobalFont.hpp"

// The size loses its fraction. The sf::Text refers to the global font and does not copy it.
TextObject::TextObject(std::string id, std::string s, double x, double y, double size)
    : text(sf::String(s, std::locale()), font, static_cast<unsigned int>(size)), visible(true) {
    text.setPosition(static_cast<float>(x), static_cast<float>(y));
    text.setFillColor(sf::Color::Black);
    ID = std::move(id);
}

void TextObject::SetText(std::string s) { text.setString(sf::String(s, std::locale())); }

void TextObject::SetColor(sf::Color c) { text.setFillColor(c); }

void TextObject::SetPosition(double x, double y) { text.setPosition(static_cast<float>(x), static_cast<float>(y)); }

void TextObject::SetSize(unsigned int n) { text.setCharacterSize(n); }

void TextObject::SetVisibility(bool v) { visible = v; }
