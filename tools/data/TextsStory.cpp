#include "tools/data/TextsStory.h"

#include <cstring>

namespace {

struct TStoryText {
    const char* key;
    const char* text;
};

// In the order the story shows them. The guide (character 20), the cook (22) and the surveyor
// (21) open the camp in the valley of the ruins.
const TStoryText kStory[] = {
    // The opening scene.
    {"CutsceneBubble9F35", "Spring. A quiet valley in the hills, far from any road."},
    {"CutsceneBubble0", "Here it is: the valley of the old ruins."},
    {"CutsceneBubble1_1", "It is so quiet here."},
    {"CutsceneBubble1_2", "I will get the kitchen going."},
    {"CutsceneBubble2", "Good. The others will come soon."},
    // The second scene.
    {"CutsceneBubble3", "Look, our surveyor is here at last."},
    {"CutsceneBubble4", "I saw stones on the path. Cut stones!"},
    {"CutsceneBubble5", "Then we dig tomorrow. First, dinner."},
    {"StoryHeader00", "The empty valley"},
    {"StoryText00", "The guide, the cook and the surveyor\nset up camp in the valley of the ruins."},
    // The crew's scene.
    {"CutsceneBubble6_1", "We made it! Where do we start?"},
    {"CutsceneBubble6_2", "I smell soup. First we eat."},
    // The crew's arrival: the rest of the prologue.
    //
    // The tutorial: the camera.
    {"MessageInstructions00", "Look around the camp: move the view to the edges of the valley."},
    {"MoveCamera", "Look around the camp."},
    // The tutorial: orders, surveying and digging.
    {"MessageInstructions01", "Press on the surveyor and drag: that is how you give orders."},
    {"MoveCharacter", "Give the surveyor an order."},
    {"MessageInstructions02", "Drag the surveyor onto open ground to look for a dig site."},
    {"Survey", "Look for a dig site."},
    {"MessageInstructions02_done", "Well done! The surveyor is at work."},
    {"MessageInstructions02_1", "A dig site! Drag the excavator onto it to dig."},
    {"Excavate", "Dig at the dig site."},
    // The tutorial: carrying, brushing, analyzing.
    {"MessageInstructions03", "A find lies at the dig site. Drag a worker onto it to carry it."},
    {"Carry", "Carry the find."},
    {"MessageInstructions03_done", "Good. The worker takes the find to the brushing table."},
    {"MessageInstructions03_0", "Drag the brusher onto the brushing table to clean the find."},
    {"Brush", "Clean the find."},
    {"MessageInstructions03_0_done", "Clean! Now it goes to the analyzing table."},
    {"MessageInstructions03_1", "Drag the analyst onto the analyzing table to study the find."},
    {"Analyze", "Study the find."},
    {"MessageInstructions03_1_done", "Well done! The find is safe in the camp's store."},
    // The tutorial: food and sleep.
    {"TutorialMessage07", "A worker is hungry. Drag the worker onto the dining table."},
    {"FeedCharacter", "Pick up the hungry worker."},
    {"FeedCharacter1", "Let the worker eat at the dining table."},
    {"TutorialMessage08", "A worker is worn out. Drag the worker onto the sleeping tent."},
    {"SleepCharacter", "Let the tired worker sleep."},
    // The tutorial: the gate.
    {"TutorialMessage09", "The old gate lies under the sand. Drag the excavator onto it."},
    {"Gate", "Restore the old gate."},
    {"Gate0", "Dig the gate free."},
    {"TutorialMessage10", "The stones are free. Drag the brusher onto the gate to clean them."},
    {"Gate1", "Clean the gate's stones."},
    {"TutorialMessage11", "The gate is clean. Now find its four pieces in the dig sites."},
    {"Gate2", "Find the gate's pieces."},
    {"TutorialMessage18", "The gate is ready. Press its button and put the pieces in place."},
    // The tutorial: cooking and the fortune flower.
    {"TutorialMessage21", "Hungry workers need food. Drag the cook onto a station of the cooking tent."},
    {"Cook", "Cook a meal."},
    {"TutorialMessage22", "A fortune flower is in bloom. Drag a worker onto it to pick it."},
    {"FortuneFlower", "Pick the fortune flower."},
    {"TutorialMessage23", "Take the flower to the fortune teller's tent."},
    {"FortuneFlower1", "Visit the fortune teller."},
    {"TutorialMessage24", "The fortune teller read the flower and paid the camp for it."},
    // The tutorial: hiring in the journal.
    {"TutorialMessage19", "More hands dig faster. You can hire workers in the journal."},
    {"Hire", "Hire a worker."},
    {"TutorialMessage20", "Choose a worker on this page and press Hire. A bed must be free."},
    {"TutorialMessage35", "This is the camp's journal. Its pages open as the story goes on. Click to go back."},
    // The tutorial: upgrading in the journal.
    {"TutorialMessage25", "Better tents make faster workers. You can upgrade them in the journal."},
    {"Upgrade1", "Upgrade a tent."},
    {"TutorialMessage26", "Choose a tent on this page and press Upgrade."},
    // The tutorial's further steps, the gate's hints and the reminders.
    //
    // The dog.
    {"EnterAnimalName", "A dog has come to stay at the camp. What is its name?"},
    {"TutorialMessage30", "%s lives at the camp now. When %s needs you, click on the dog."},
    {"TutorialMessage28", "%s wants your attention. Click on %s to pet the dog."},
    // The camp's life: the dog, friendships and love, visitors, the crew's scenes.
    //
    // The dog's finds and moods.
    {"TutorialMessage48", "%s found something! Click on the dog while it shows the find."},
    {"CutsceneBubble6E0", "Woof! Woof!"},
    {"TutorialMessage49", "%s waited in vain. Click on the dog while it shows a find."},
    {"CutsceneBubble6E1", "Wuff! More, please!"},
    // A stray dog comes to the camp.
    {"CutsceneBubble6E2", "Grr... woof?"},
    {"CutsceneBubble7E0", "Woof! Woof woof!"},
    {"CutsceneBubble7E1_1", "Another dog! Where did you come from?"},
    {"CutsceneBubble7E1_2", "You look hungry. I have a bone for you."},
    {"TutorialMessage53", "Every find %s shows you makes the dog a better finder."},
    // The digger and the brusher fall in love.
    {"TutorialMessage50", "The digger is in love! Let the digger pick a flower, then drop the digger by the brusher."},
    {"CutsceneBubble8B2", "I picked this flower for you."},
    {"CutsceneBubble8B3", "For me? It is lovely!"},
    {"CutsceneBubble8B4", "Will you walk with me tonight?"},
    {"CutsceneBubble8B5_1", "Yes. I would like that."},
    {"CutsceneBubble8B5_2", "Look at those two! Dinner for two tonight?"},
    {"CutsceneBubble8B6", "Have you seen the digger and the brusher?"},
    {"CutsceneBubble8B7_1", "Everybody has. They sit together at every meal."},
    {"CutsceneBubble8B7_2", "Good for them. Back to work now!"},
    // A flower is refused: the cook comforts.
    {"CutsceneBubble8B8", "Don't be sad. The valley has more than one flower."},
    {"CutsceneBubble8B9_1", "Here, a bowl of my best soup."},
    {"CutsceneBubble8B9_2", "Soup makes everything better."},
    // Visitors: the guide, a trader, a painter.
    {"CutsceneBubble8B10", "Hello again! I came to see your work."},
    {"CutsceneBubble8B11", "Come and look: the spring is free of sand!"},
    {"CutsceneBubble8E0_1", "The gate, the spring... You work wonders here."},
    {"CutsceneBubble8E0_2", "Did you hear? The guide is proud of us!"},
    {"CutsceneBubble8E0_3", "Good day! I hear you have fine finds."},
    {"CutsceneBubble8E1", "We do. The best of them go to the museum."},
    {"CutsceneBubble8E2_1", "Then I will buy the pots the museum leaves."},
    {"CutsceneBubble8E2_2", "My helper will carry the crates down."},
    {"CutsceneBubble8E3_1", "The trader paid well. Good for the camp!"},
    {"CutsceneBubble8E3_2", "What a view! I must paint these ruins."},
    {"CutsceneBubble8E3_3", "Stay if you like. Just don't paint on my finds!"},
    {"CutsceneBubble8E4", "I will put my tent up on the hill."},
    // The storm.
    {"CutsceneBubbleHurricane", "Look at the birds! A storm is coming."},
    {"CutsceneBubbleHurricane1", "Quick! Into the tents!"},
    {"CutsceneBubbleHurricane2", "Tie down the tools!"},
    {"CutsceneBubbleM0", "The wind takes everything on the ground!"},
    {"TutorialMessage51", "The storm is over. Look for what the wind left lying about."},
    // Celebrations.
    {"CutsceneBubbleM1_1", "The old gate stands again!"},
    {"CutsceneBubbleM3", "Music for the crew of the valley!"},
    {"CutsceneBubbleM4", "Eat, everybody! There is plenty."},
    {"CutsceneBubbleM5_1", "Now a dance for the two ziggurats!"},
    {"TutorialMessage52", "A happy crew works well. Let them eat, rest and enjoy the camp."},
    {"CutsceneBubbleM6_2", "The throne! We did it, all of us!"},
    {"EnjoyCharater", "Let the crew enjoy the evening."},
    // The gate's puzzle.
    {"MessageFirstMinigameInstructions", "Put the pieces of the gate back in place. Drag a piece onto its spot."},
    {"TutorialMessage27", "The gate stands again! The path behind it is open, and a museum paid the camp."},
    {"Continue1", "Explore the new part of the valley."},
    {"StoryHeader01", "The old gate"},
    {"StoryText01", "Behind the restored gate a path leads\nup the valley, to a spring among the stones."},
    // The spring.
    {"Spring", "Restore the old spring."},
    {"TutorialMessage29", "Up the path an old spring lies buried. New dig sites wait beside it."},
    {"Spring1", "Clean and study the spring's stones."},
    {"TutorialMessage31", "The spring is dug free. Drag the brusher onto it to clean its stones."},
    {"TutorialMessage32", "The stones are clean. Drag two analysts onto the spring to study them."},
    {"TutorialMessage33", "The spring is studied. Now find its pieces in the new dig sites."},
    {"TutorialMessage34", "The spring is ready. Press its button and put the pieces in place."},
    // The spring's scene, puzzle and reward; the library; the fountain.
    //
    // The ziggurats and the waterfall.
    //
    // The first chamber, the throne and the end.
    //
};

}  // namespace

const char* FindStoryText(const char* key) {
    for (const TStoryText& t : kStory)
        if (strcmp(t.key, key) == 0) return t.text;
    return nullptr;
}
