#include "marlSelectorParts.h"

void placePartButtons(const marlRect& part, marlRect& up, marlRect& down) {
    int left = part.getRight() - 12;
    int width = 13;
    if (left < part.getX()) {
        left = part.getX();
        width = part.getWidth();
    }
    const int half = part.getHeight() / 2;
    up.setBounds(left, part.getY(), width, half);
    down.setBounds(left, part.getBottom() - half, width, half);
}

void layoutThreeParts(const marlRect& content, marlRect parts[3], marlRect upButtons[3],
                      marlRect downButtons[3]) {
    const int third = content.getWidth() / 3;
    parts[0].setBounds(content.getX(), content.getY(), third, content.getHeight());
    parts[1].setBounds(parts[0].getRight() + 1, content.getY(), third, content.getHeight());
    parts[2].setBounds(parts[1].getRight() + 1, content.getY(), third, content.getHeight());
    for (int part = 0; part < 3; ++part)
        placePartButtons(parts[part], upButtons[part], downButtons[part]);
}

int threePartAt(const marlRect parts[3], int x, int y) {
    for (int part = 0; part < 3; ++part) {
        if (parts[part].contains(x, y))
            return part;
    }
    return -1;
}

int previousPartWrapping(int part) {
    --part;
    return part < 0 || part > 2 ? 2 : part;
}

int nextPartWrapping(int part) {
    ++part;
    return part < 0 || part > 2 ? 0 : part;
}

bool tabBetweenParts(int& part, bool backwards) {
    if (!backwards) {
        if (part < 2) {
            ++part;
            return true;
        }
        return false;
    }
    if (part > 0) {
        --part;
        return true;
    }
    return false;
}
