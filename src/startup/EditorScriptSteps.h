#pragma once
// Script steps for the level editor's test run:
//
//   expect-test-run NAME   the editor's last test run ended (NAME: Completed or Failed) and its level
//                          was opened again
//   expect-replaced CLIP   the sound tool has a replacement registered for the clip

namespace game {

class EditorScriptSteps {
public:
    static void Register();
};

}  // namespace game
