#pragma once

// Sides and icons of the top bar's two buttons. The screen stack sets only the
// left icon (Home, Back); the top bar itself knows the other icons.
enum class ButtonSide { Left = 0, Right = 1 };
enum class TopBarImages { Home = 0, Store = 1, Next = 2, Back = 3, Inventory = 4, BackGlow = 5 };

// The part of the scene's top bar that the screen stack drives.
class ITopPanel {
public:
    virtual ~ITopPanel() = default;
    virtual void SetImage(ButtonSide side, TopBarImages image, int count) = 0;
};
