#pragma once

#include "app/screens/BaseView.h"

// The news feed's link screen: a screen with nothing of its own.
class NewsFeedLinkView : public BaseView {};
