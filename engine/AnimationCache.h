#pragma once
// The animation archive (the call the quit state makes).
void CloseAnimationPak();
