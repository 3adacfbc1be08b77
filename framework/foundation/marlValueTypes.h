// Small value types passed around by components, drawing calls and records.
#pragma once

#include "marlString.h"

// Keeps an origin and a size instead of two corners, so setX and setY move the rectangle without
// resizing it. The setters store what they are given, negative sizes included, and change no other
// field.
class marlRect : public marlObject {
public:
    marlRect() = default;
    marlRect(int x, int y, int width, int height);

    int getX() const { return m_x; }
    int getY() const { return m_y; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    void setX(int x) { m_x = x; }
    void setY(int y) { m_y = y; }
    void setWidth(int width) { m_width = width; }
    void setHeight(int height) { m_height = height; }

    // Last column and row inside the rectangle; an empty one at the origin reports its origin.
    int getRight() const;
    int getBottom() const;
    void setBounds(int x, int y, int width, int height);
    void makeSquare();
    void centerIn(const marlRect& other);
    bool contains(int px, int py) const;
    bool inset(int margin);

private:
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
};

class marlPoint : public marlObject {
public:
    marlPoint() = default;
    marlPoint(int x, int y) : m_x(x), m_y(y) {}

    int getX() const { return m_x; }
    int getY() const { return m_y; }
    void setX(int x) { m_x = x; }
    void setY(int y) { m_y = y; }

private:
    int m_x = 0;
    int m_y = 0;
};

class marlColor : public marlObject {
public:
    marlColor() = default;
    marlColor(int red, int green, int blue);
    // Three comma-separated numbers taken as converted, unclamped; anything else gives black.
    explicit marlColor(const marlString& text);
    // Copies the channels as they stand: `marlColor b = a;` carries a 300 read from text over
    // unchanged, while `b = a;` on an existing colour goes through the assignment below.
    marlColor(const marlColor& other) = default;
    // Assignment clamps, so a colour read unclamped from text becomes drawable once copied.
    marlColor& operator=(const marlColor& other);

    int getRed() const { return m_red; }
    int getGreen() const { return m_green; }
    int getBlue() const { return m_blue; }

    marlString toText() const;
    static bool fromText(const marlString& text, marlColor& color);

private:
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
};

bool areColorsSimilar(const marlColor& a, const marlColor& b);

// A record whose slots are independent: setValue(L"30") leaves getNumber and getIntValue at 0.
// Their meaning is up to the user of the record; the appointment dialog keeps an id in the name,
// the shown text in the value and, for a service, its duration in the first integer.
class marlProperty : public marlObject {
public:
    marlProperty() = default;
    marlProperty(const marlString& name, const marlString& value) : m_name(name), m_value(value) {}

    // Returns a reference into this object, as getName and getValue do. It ends with the property,
    // so one taken from a vector element must not be kept while the vector grows, and a later
    // setter changes what it shows.
    const marlRect& getBounds() const { return m_bounds; }
    void setBounds(const marlRect& bounds) { m_bounds = bounds; }
    const marlString& getName() const { return m_name; }
    void setName(const marlString& name) { m_name = name; }
    const marlString& getValue() const { return m_value; }
    void setValue(const marlString& value) { m_value = value; }
    double getNumber() const { return m_number; }
    void setNumber(double number) { m_number = number; }
    int getIntValue() const { return m_intValue; }
    void setIntValue(int value) { m_intValue = value; }
    int getIntValue2() const { return m_intValue2; }
    void setIntValue2(int value) { m_intValue2 = value; }

private:
    marlRect m_bounds;
    marlString m_name;
    marlString m_value;
    double m_number = 0.0;
    int m_intValue = 0;
    int m_intValue2 = 0;
};

marlString getPathSeparator();
wchar_t getPathSeparatorChar();
