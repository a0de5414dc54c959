#pragma once

class EngagementCallback;
class GameManager;
class NotificationManager;
class Purchase;

// The long-lived services made beside the root object.
struct ShellServices {
    NotificationManager* push = nullptr;
    Purchase* billing = nullptr;
    EngagementCallback* engagement = nullptr;
};

// The one place the shell's seams are connected and the root's services are given
// their collaborators: the backend client's hooks (alerts, texts, language) and the
// toolkit's (sounds, texts, the guest prompt, screen and frame rate); given the root
// object, also the root's table of services, the backend client's session hooks, the
// spinner's display, the home and top-bar entries, and what push, billing and the
// engagement callback use of the root. The composition root calls it where it makes
// them; a fixture that builds the shell without the app calls it itself. A second root
// object (a reloaded intro scene) leaves the first one's connections in place, and the
// services made beside it serve the first. Entries a test has scripted stay.
void WireShell(GameManager* root, const ShellServices& services = {});
