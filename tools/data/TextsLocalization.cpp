// "GameData/localization.xml": every text id in English. The storyline's texts come from the
// story table (TextsStory.cpp); texts with a plain meaning are written out below; the rest
// (story lines not written yet, numbered tips and items) are made from their key, so that a
// person looking at a screen can tell which text is shown. Texts used as wide format
// strings hold exactly the conversions their callers pass.
#include <cctype>
#include <cstring>
#include <string>

#include "engine/CreditedNames.h"
#include "engine/Localization.h"
#include "platform/Text.h"
#include "tools/data/DataBuilder.h"
#include "tools/data/PlaceholderVersion.h"
#include "tools/data/TextsLocalization.h"
#include "tools/data/TextsPuzzles.h"
#include "tools/data/TextsStory.h"

namespace {
struct TNamedText {
    const char* key;
    const char* text;
};

const TNamedText kTexts[] = {
    {"Empty", ""},
    // Digits and punctuation the interface formats at run time, beyond what the texts use.
    {"SpecialSymbols", "0123456789.,:;!?'\"()[]-+*/\\%$#&@_=<>~"},
    // What the name inputs accept; TinyXML trims the ends, so the space sits in the middle.
    {"DogInputSymbols", "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz-'"},
    {"PlayerInputSymbols", "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz0123456789-_.'"},
    {"BuildingSleepingTent", "Sleeping Tent"},
    {"Upgrade.SleepingTent1", "Bigger Sleeping Tent"},
    {"Upgrade.SleepingTent1.Descr", "Room for two more beds."},
    {"Upgrade.SleepingTent2", "Comfortable Sleeping Tent"},
    {"Upgrade.SleepingTent2.Descr", "Softer beds: the crew rests faster."},
    {"Upgrade.SleepingTent3", "Grand Sleeping Tent"},
    {"Upgrade.SleepingTent3.Descr", "The best beds in the desert."},
    {"BuildingBrushingTent", "Brushing Tent"},
    {"Upgrade.BrushingTent1", "Better Brushes"},
    {"Upgrade.BrushingTent1.Descr", "Finds are brushed faster."},
    {"Upgrade.BrushingTent2", "Fine Brushes"},
    {"Upgrade.BrushingTent2.Descr", "Finds are brushed much faster."},
    {"BuildingAnalyzingTent", "Analyzing Tent"},
    {"Upgrade.AnalyzingTent1", "Magnifying Lenses"},
    {"Upgrade.AnalyzingTent1.Descr", "Finds are analyzed faster."},
    {"Upgrade.AnalyzingTent2", "Field Laboratory"},
    {"Upgrade.AnalyzingTent2.Descr", "Finds are analyzed much faster."},
    {"BuildingCookingTent", "Cooking Tent"},
    {"Upgrade.CookingTent1", "Bigger Stove"},
    {"Upgrade.CookingTent1.Descr", "Meals are cooked faster."},
    {"Upgrade.CookingTent2", "Camp Kitchen"},
    {"Upgrade.CookingTent2.Descr", "Meals are cooked much faster."},
    {"BuildingExcavatorsTent", "Excavators' Tent"},
    {"Upgrade.ExcavatorsTent1", "Sharper Shovels"},
    {"Upgrade.ExcavatorsTent1.Descr", "Digging goes faster."},
    {"Upgrade.ExcavatorsTent2", "Steel Picks"},
    {"Upgrade.ExcavatorsTent2.Descr", "Digging goes much faster."},
    {"BuildingSurveyorsTent", "Surveyors' Tent"},
    {"Upgrade.SurveyorsTent1", "Survey Maps"},
    {"Upgrade.SurveyorsTent1.Descr", "Surveying goes faster."},
    {"Upgrade.SurveyorsTent2", "Theodolite"},
    {"Upgrade.SurveyorsTent2.Descr", "Surveying goes much faster."},
    {"BuildingKitchen", "Food Store"},
    {"BuildingFortuneTeller", "Fortune Teller"},
    {"BuildingGate", "Old Gate"},
    {"BuildingSpring", "Spring"},
    {"BuildingLibrary", "Library"},
    {"BuildingFountain", "Fountain"},
    {"BuildingLeftZiggurat", "Left Ziggurat"},
    {"BuildingRightZiggurat", "Right Ziggurat"},
    {"BuildingWaterfall", "Waterfall"},
    {"BuildingPalace", "Palace"},
    {"BuildingThrone", "Throne Hall"},
    {"BuildingDummyText", "Building"},
    {"SurveingSkillName", "Surveying"},
    {"ExcavationSkillName", "Excavation"},
    {"BrushingSkillName", "Brushing"},
    {"AnalyzeSkillName", "Analyzing"},
    {"CookingSkillName", "Cooking"},
    {"Hire.NeedMoreBeds", "Upgrade the sleeping\ntent for more beds."},
    {"State.Surveying", "Surveying"},
    {"State.Excavating", "Excavating"},
    {"State.Brushing", "Brushing"},
    {"State.Analyzing", "Analyzing"},
    {"State.Cooking", "Cooking"},
    {"State.TakingFood", "Taking food"},
    {"State.Eating", "Eating"},
    {"State.Enjoying", "Enjoying"},
    {"State.Resting", "Resting"},
    {"State.Napping", "Napping"},
    {"State.Celebrating", "Celebrating"},
    {"State.Waiting", "Waiting"},
    {"State.CarryingItem", "Carrying a find"},
    {"State.GrowingFlower", "Growing a flower"},
    {"RelationshipTitle", "Relationship"},
    {"Relationship.Single", "Single"},
    {"Relationship.ThinkingOf", "Thinking of"},
    {"Relationship.BeingThoughtBy", "Thought of by"},
    {"Relationship.InLoveWith", "In love with"},
    {"Relationship.BrokenheartedBy", "Heartbroken by"},
    {"Relationship.MarriedWith", "Married to"},
    {"Unknown", "Unknown"},
    {"FoodQuantity", "Food"},
    {"Ok", "Ok"},
    {"Cancel", "Cancel"},
    {"Continue", "Continue"},
    {"Exit", "Exit"},
    {"Skip", "Skip"},
    {"Resume", "Resume"},
    {"GamePaused", "Game paused"},
    {"Upgrade", "Upgrade"},
    {"Accept", "Accept"},
    {"CreateProfile", "Create profile"},
    {"DeleteProfile", "Delete profile"},
    {"DeleteProfileConfirmation", "Delete this profile and all its saved games?"},
    {"EmptySlot", "Empty slot"},
    {"InputProfileName", "Enter your name:"},
    {"ChangeProfile", "Change profile"},
    {"InvitationText", "Welcome to the camp!"},
    {"InvitationTextClickProposal", "Click a button to begin."},
    {"MoneyText", "Money"},
    {"January", "January"},
    {"February", "February"},
    {"March", "March"},
    {"April", "April"},
    {"May", "May"},
    {"June", "June"},
    {"July", "July"},
    {"August", "August"},
    {"September", "September"},
    {"October", "October"},
    {"November", "November"},
    {"December", "December"},
    {"WindowTitle", "Quorvel"},
    {"PopupClearGarbage", "Clear the rubble"},
    {"PopupClearGarbage1", "Clear the rubble"},
    {"PopupSleepHere", "Sleep here"},
    {"PopupEnjoyGarden", "Enjoy the garden"},
    {"PopupBench", "Sit on the bench"},
    {"PopupTrain", "Train here"},
    {"PopupPond", "Rest by the pond"},
    {"PopupWeed", "Pull the weeds"},
    {"PopupClearGarbage2", "Clear the rubble"},
    {"PopupCreate", "Create something"},
    {"PopupArchPhoto", "Photograph the arch"},
    {"PopupSculpturingStudio", "Sculpturing studio"},
    {"PopupDancingStudio", "Dancing studio"},
    {"PopupKitchen", "Kitchen"},
    {"PopupFountainPhoto", "Photograph the fountain"},
    {"PopupRestoreArchway", "Restore the archway"},
    {"MessageContinueGame", "Continue your saved game?"},
    {"eActionPointOccupiedAndTryDropArtistOnIt", "Someone is already working here."},
    {"Yes", "Yes"},
    {"No", "No"},
    {"NewGame", "New game"},
    {"Options", "Options"},
    {"Credits", "Credits"},
    {"DataFileCorrupted", "A data file is missing or damaged.\nPlease reinstall the game."},
    {"Error", "Error"},
    {"MusicOnOff", "Music"},
    {"MusicVolume", "Music volume"},
    {"SfxOnOff", "Sound effects"},
    {"SfxVolume", "Effects volume"},
    {"Fullscreen", "Full screen"},
    {"GameSettings", "Game settings"},
    {"HUDDate", "Date"},
    {"HUDAccount", "Account"},
    {"HUDEnvelope", "Grants"},
    {"HUDPopulation", "Population"},
    {"HUDRating", "Rating"},
    {"HUDCharacterList", "Characters"},
    {"HUDNormalSpeed", "Normal speed"},
    {"HUDFastSpeed", "Fast speed"},
    {"HUDJournal", "Journal"},
    {"HUDUpgrade", "Upgrade"},
    {"HUDMenu", "Menu"},
    {"HUDGallery", "Gallery"},
    {"HUDMap", "Map"},
    {"HUDCharacter", "Character"},
    {"HUDMood", "Mood"},
    {"HUDEnergy", "Energy"},
    {"HUDPrimarySkill", "Primary skill"},
    {"HUDSecondarySkill", "Secondary skill"},
    {"HUDCreate", "Create"},
    {"HUDNormal", "Normal"},
    {"HUDChores", "Chores"},
    {"HUDInspired", "Inspired"},
    {"HUDDepressed", "Depressed"},
    {"HUDHungry", "Hungry"},
    {"HUDSleepy", "Sleepy"},
    {"HUDRelatiohships", "Relationships"},
    {"HUDAll", "All"},
    {"HUDPrevious", "Previous"},
    {"HUDNext", "Next"},
    {"Journal.UnsortedItems", "Unsorted items"},
    {"MessageRevard", "You have earned a reward!"},
    {"MessageGameEnd", "The excavation is complete.\nThank you for playing!"},
    {"MessageBetaEnd", "This is the end of the test version."},
    {"Goals", "Goals"},
    {"MoveCamera", "Move the view: push the mouse to the edge of the screen."},
    {"MoveCharacter", "Drag a character onto a place to give an order."},
    {"Survey", "Survey the site to find dig spots."},
    {"Excavate", "Excavate a flagged dig spot."},
    {"Excavate1", "Excavate another dig spot."},
    {"Brush", "Brush a find clean."},
    {"Brush1", "Brush another find."},
    {"Analyze", "Analyze a brushed find."},
    {"Analyze1", "Analyze another find."},
    {"Carry", "Carry a find to its building."},
    {"FeedCharacter", "Feed a hungry character."},
    {"FeedCharacter1", "Feed another character."},
    {"SleepCharacter", "Send a tired character to bed."},
    {"NapCharacter", "Let a character take a nap."},
    {"Gate", "Restore the old gate."},
    {"Gate0", "Find the gate's pieces."},
    {"Gate1", "Clear the gate."},
    {"Gate2", "Solve the gate's puzzle."},
    {"FreePlay", "Explore the camp freely."},
    {"FortuneFlower", "Grow a fortune flower."},
    {"FortuneFlower1", "Bring the flower to the fortune teller."},
    {"EnjoyCharater", "Let a character enjoy the garden."},
    {"Cook", "Cook a meal."},
    {"Upgrade1", "Upgrade a tent."},
    {"Storyline", "Storyline"},
    {"Collections", "Collections"},
    {"Hire", "Hire"},
    {"Continue1", "Continue"},
    {"ClickHereToClose", "Click here to close"},
    {"ClickToContinue", "Click to continue"},
    {"ClickToExit", "Click to exit"},
    {"ClickToSkipToTheNextScene", "Click to skip to the next scene"},
    // Notices: the arguments are listed with each.
    {"EventNewGrantRequestRecieved", "A new grant request has arrived."},
    {"EventGrantHasBeenCompleted", "Collection %s is complete!\nThe grant pays $%d."},  // name, reward
    {"EventFortuneFlowerInBlossom", "A fortune flower is in blossom."},
    {"EventNewInfoFromFortuneTeller", "The fortune teller has news."},
    {"EventDogHasFoundSomething", "%s has found something!"},  // dog's name
    {"EventDogNeedAttention", "%s wants some attention."},     // dog's name
    {"EventSurveyorHasFlaggedDigspot", "A surveyor has flagged a dig spot."},
    {"EventArtifactHasBeenDiggedUp", "A find has been dug up."},
    {"EventArtifactIsReadyForBrushing", "A find is ready for brushing."},
    {"EventArtifactIsReadyForAnalyzing", "A find is ready for analyzing."},
    // item, building, placed, count
    {"EventPuzzleArtifactHasBeenIdentified", "%s belongs to the %s.\nPieces placed: %d of %d."},
    // item, collection, found, size
    {"EventGrantArtifactHasBeenIdentified", "%s belongs to the collection %s.\nFound: %d of %d."},
    {"EventGenericArtifactHasBeenIdentified", "%s has been identified."},  // item
    {"EventKitchenIsOutOfFood", "The food store is empty."},
    {"EventNewCharacterHasArrived", "A new character has arrived."},
    {"EventCharacterBecomesSleepy", "A character is sleepy."},
    {"EventCharacterBecomesHungry", "A character is hungry."},
    {"EventCharacterBecomesFrustrated", "A character is frustrated."},
    {"EventCharacterHasBeenHired", "%s has been hired as a %s expert."},  // type name, skill name
    {"EventPuzzleBuildingHasBeenRevealed", "The %s has been revealed."},    // building
    {"EventPuzzleBuildingHasBeenSolved", "The %s has been restored!"},      // building
    {"EventPuzzleBuildingHasBeenFound", "The %s has been found."},          // building
    {"EventAllPuzzleItemsFound", "All pieces of the %s are found."},        // building
    {"EventGoalHasBeenCompleted", "Goal complete: %s"},                     // goal text
    {"EventNewGoalAdded", "New goal: %s"},                                  // goal text
    {"CharacterBecomesThinkingAbout", "%s keeps thinking of %s."},  // type name, partner's type name
    {"CharacterBecomesInLove", "%s is in love with %s."},
    {"CharacterBecomesMarried", "%s and %s are married!"},
    {"CharacterBecomesBrokenheart", "%s is heartbroken by %s."},
    {"CharacterSurveingLevelUp", "%s reached surveying level %d."},  // type name, level
    {"CharacterExcavationLevelUp", "%s reached excavation level %d."},
    {"CharacterBrushingLevelUp", "%s reached brushing level %d."},
    {"CharacterAnalyzingLevelUp", "%s reached analyzing level %d."},
    {"CharacterCookingLevelUp", "%s reached cooking level %d."},
    {"CharacterDiscoveredSecondarySkillSurveing", "%s discovered a talent for surveying."},  // type name
    {"CharacterDiscoveredSecondarySkillExcavation", "%s discovered a talent for excavation."},
    {"CharacterDiscoveredSecondarySkillBrushing", "%s discovered a talent for brushing."},
    {"CharacterDiscoveredSecondarySkillAnalyzing", "%s discovered a talent for analyzing."},
    {"CharacterDiscoveredSecondarySkillCooking", "%s discovered a talent for cooking."},
    // Building cards.
    {"TooltipSleepingTentDescription", "Characters sleep here."},
    {"TooltipSleepingTentInfo", "Free beds: %d"},  // free beds
    {"TooltipCookingTentDescription", "Meals are cooked here."},
    {"TooltipCookingTentInfo", "Drag a cook here."},
    {"TooltipBrushingTentDescription", "Finds are brushed here."},
    {"TooltipBrushingTentInfo", "Finds waiting: %d"},  // queued finds
    {"TooltipBrushingTable", "Brushing table"},
    {"TooltipBrushingTableDescription", "A table for brushing finds."},
    {"TooltipBrushingTableInfo", "Finds waiting: %d"},
    {"TooltipAnalyzingTentDescription", "Finds are analyzed here."},
    {"TooltipAnalyzingTentInfo", "Finds waiting: %d"},
    {"TooltipExcavatorsTentDescription", "The excavators' home."},
    {"TooltipExcavatorsTentInfo", "Upgrade it to dig faster."},
    {"TooltipSurveyorsTentDescription", "The surveyors' home."},
    {"TooltipSurveyorsTentInfo", "Upgrade it to survey faster."},
    {"TooltipAnalyzingTable", "Analyzing table"},
    {"TooltipAnalyzingTableDescription", "A table for analyzing finds."},
    {"TooltipAnalyzingTableInfo", "Finds waiting: %d"},
    {"TooltipKitchenDescription", "Food for the whole camp."},
    {"TooltipKitchenInfo", "Portions: %d"},  // portions
    {"TooltipFortuneTellerDescription", "She reads the future."},
    {"TooltipFortuneTellerInfo", "Fortunes told: %d"},  // fortunes drawn
    {"TooltipGateDescription", "An old stone gate."},
    {"TooltipGateInfoWaiting", "Waiting to be restored."},
    {"TooltipGateInfoInProcess", "Being restored."},
    {"TooltipGateInfoSolved", "Restored."},
    {"TooltipSpringDescription", "A dry spring."},
    {"TooltipSpringInfoWaiting", "Waiting to be restored."},
    {"TooltipSpringInfoInProcess", "Being restored."},
    {"TooltipSpringInfoSolved", "Restored."},
    {"TooltipPuzzleBuildingPuzzleNameTitle", "%s"},                  // building name
    {"TooltipPuzzleBuildingPuzzleTaskTitle", "Task: %s"},            // task text
    {"TooltipPuzzleBuildingPuzzleTaskSurvey", "survey %s"},          // progress or empty
    {"TooltipPuzzleBuildingPuzzleTaskExcavate", "excavate %s"},
    {"TooltipPuzzleBuildingPuzzleTaskBrush", "brush %s"},
    {"TooltipPuzzleBuildingPuzzleTaskAnalyze", "analyze %s"},
    {"TooltipPuzzleBuildingPuzzleTaskCollectItems", "collect the pieces"},
    {"TooltipPuzzleBuildingPuzzleTaskSolveThePuzzle", "solve the puzzle"},
    {"TooltipPuzzleBuildingPuzzleItems", "Pieces: %d of %d"},        // found, total
    {"TooltipPuzzleBuildingPuzzleLevel", "Level %d"},                // required level
    {"TooltipPuzzleBuildingPuzzleStatusFindItems", "Find the missing pieces."},
    {"TooltipPuzzleBuildingPuzzleStatusSolvePuzzle", "Solve the puzzle."},
    {"TooltipPuzzleBuildingPuzzleStatusProceedStructureTask", "Work on the structure."},
    {"TooltipActionExcavation", "Excavation"},
    {"TooltipActionBrushing", "Brushing"},
    {"TooltipActionAnalyzing", "Analyzing"},
    {"TooltipActionBuried", "Buried"},
    {"TooltipActionRestored", "Restored"},
    {"TooltipActionSolved", "Solved"},
    {"Tooltip.MainMenuButton", "Menu"},
    {"Tooltip.PlayFastButton", "Fast speed"},
    {"Tooltip.PlayButton", "Normal speed"},
    {"Tooltip.JournalButton", "Journal"},
    {"Tooltip.MapButton", "Camp map"},
    {"Tooltip.LogButton", "Messages"},
    {"Tooltip.Excavators", "Excavators"},
    {"Tooltip.Brushers", "Brushers"},
    {"Tooltip.Analyzers", "Analyzers"},
    {"Tooltip.Surveyors", "Surveyors"},
    {"Tooltip.Cooks", "Cooks"},
    {"Tooltip.Goal", "Current goal"},
    {"Tooltip.Grants", "Grants"},
    {"Tooltip.Money", "Money"},
    {"Tooltip.NextCharacter", "Next character"},
    {"Tooltip.PrevCharacter", "Previous character"},
    {"Tooltip.Morale", "Morale"},
    {"Tooltip.Energy", "Energy"},
    {"Tooltip.Hunger", "Hunger"},
    {"Tooltip.PrimarySkill", "Primary skill"},
    {"Tooltip.SecondarySkill", "Secondary skill"},
    {"Tooltip.Action", "Action"},
    {"Tooltip.Relationship", "Relationship"},
    {"FortuneFlowerItem", "Fortune flower"},
    {"ItemDummyText", "Find"},
    {"GrantDummyText", "Grant"},
    {"GrantDummyMessage", "A grant request."},
    {"WordRiddlesPuzzle", "Word Riddles"},
    {"SpringPuzzle", "Shuffle"},
    {"Puzzle", "Puzzle"},
    {"ExitPuzzleConfirmation", "Leave the puzzle?"},
    {"Hint", "Hint"},
    {"Reset", "Reset"},
    {"ResetPuzzleConfirmation", "Start the puzzle again?"},
    {"SkipPuzzleConfirmation", "Skip the puzzle?"},
    {"ConfirmationExitToMainMenu", "Leave for the main menu?"},
    {"ConfirmationStartNewGame", "Start a new game? Your progress will be lost."},
    {"JournalStoryLinePrevious", "Previous"},
    {"JournalStoryLineNext", "Next"},
    {"JournalStoryLinePlayPanscene", "Play"},
    {"ClickMiniMap", "Click the map to look there."},
    {"EnterAnimalName", "Name the camp dog:"},
    {"DefaultAnimalName", "Rufus"},
    {"SameProfileNameNotification", "That name is already used. Use it again?"},
    {"CharacterReactionIsHungry", "I'm hungry!"},
    {"CharacterReactionIsSleepy", "I'm so sleepy..."},
    {"CharacterReactionActionAccepted", "On my way!"},
    {"CharacterReactionActionRejected", "I can't do that."},
    {"CharacterReactionActionRejectedLowSkill", "I'm not skilled\nenough yet."},
    {"CharacterReactionTakingFood", "Let me take\nsome food."},
    {"CharacterReactionGetFood", "Food, at last."},
    {"CharacterReactionHasFood", "I already have food."},
    {"CharacterReactionEat", "Delicious!"},
    {"CharacterReactionNotHungry", "I'm not hungry."},
    {"CharacterReactionActionRejectedNothingInteresting", "Nothing\ninteresting here."},
    {"CharacterReactionActionRejectedNoFlag", "Nobody has flagged\nthis spot."},
    {"CharacterReactionActionDone", "Done!"},
    {"CharacterReactionActionRejectedNoItem", "There is nothing\nto work on."},
    {"CharacterReactionNap", "Just a short nap."},
    {"CharacterReactionSlept", "I feel rested."},
    {"CharacterReactionAte", "That was good."},
    {"CharacterReactionFortuneFlowerBrought", "Here is the flower."},
    {"CharacterReactionItemBrought", "Here is the find."},
    {"CharacterReactionHired", "Glad to join you!"},
    {"CharacterReactionNotHired", "Hire me first."},
    {"CharacterReactionNoFood", "There is no food."},
    {"CharacterReactionEnjoy", "How lovely."},
    {"CharacterReactionNoVerticesEnjoy", "There is no\nroom here."},
    {"CharacterReactionOccupied", "Someone is\nalready here."},
    {"CharacterReactionWrongBlanketFood", "This is not the\nplace to eat."},
    {"CharacterReactionWrongBlanketNap", "This is not the\nplace to nap."},
    {"CharacterReactionIsFrustrated", "I'm fed up!"},
    {"CharacterReactionActionRejectedNoSkillSurveyor", "Only a surveyor\ncan do that."},
    {"CharacterReactionLoveAccepted", "Yes, with all\nmy heart!"},
    {"CharacterReactionLoveRejected", "Sorry, no."},
    {"CharacterReactionActionRejectedSomebodyWorking", "Somebody is\nworking here."},
    {"CharacterReactionActionRejectedCarryingFF", "I'm carrying\na flower."},
    {"CharacterReactionActionRejectedCarryingLF", "My hands are full."},
    {"CharacterReactionActionRejectedCarryingItem", "I'm carrying a find."},
    {"CharacterReactionActionRejectedAlreadyHasLF", "I already have one."},
    {"CharacterReactionEmpty", ""},
    {"MapLegend.Spot", "Dig spot"},
    {"MapLegend.Flag", "Flag"},
    {"KitchenNoFood", "No food left"},
    {"Producer1", "Producer"},
    {"LeadProgrammer", "Lead Programmer"},
    {"ArtDirector", "Art Director"},
    {"LeadGameDesigner", "Lead Game Designer"},
    {"Composer", "Composer"},
    {"ProgramingTeam", "Programming Team"},
    {"ConceptArtists", "Concept Artists"},
    {"3DFXArtist", "3D Effects Artist"},
    {"2DArtists", "2D Artists"},
    {"CharacterArtists", "Character Artists"},
    {"CharacterAnimation", "Character Animation"},
    {"GameDesigner", "Game Designer"},
    {"QATeam1", "Quality Assurance"},
    {"Producer", "Producer"},
    {"Design", "Design"},
    {"CreativeDirector", "Creative Director"},
    {"WrittenBy", "Written by"},
    {"ExecutiveProducer", "Executive Producer"},
    {"StudioManager", "Studio Manager"},
    {"VPGamesProduction", "Head of Production"},
    {"ProductManager", "Product Manager"},
    {"Marketing", "Marketing"},
    {"QATeam", "Quality Assurance Team"},
    {"QAManager", "QA Manager"},
    {"QALead", "QA Lead"},
    {"QAEngineers", "QA Engineers"},
    {"Publishing", "Publishing"},
    {"VoiceOver", "Voice Over"},
    {"VoiceRecording", "Voice Recording"},
    {"VoiceOfBingham", "Voice of the Professor"},
    {"VoiceOfEmilia", "Voice of the Assistant"},
    {"VoiceOfJack", "Voice of the Foreman"},
    {"VoiceOfMayaTheFortuneTeller", "Voice of the Fortune Teller"},
    {"VoiceOfSilas", "Voice of the Guide"},
    {"PostBetaGameBalancing", "Game Balancing"},
    {"Coordinators", "Coordinators"},
    {"Testers", "Testers"},
};

// The twenty people who can join the camp.
const char* const kCharacterNames[20] = {
    "Amos", "Bella", "Cyrus", "Dora", "Elias", "Freya", "Gideon", "Hana", "Ivo", "Jola",
    "Kasper", "Lena", "Milo", "Nadia", "Otto", "Pia", "Quentin", "Rosa", "Stellan", "Talia",
};

const char* const kFindNames[] = {
    "Clay pot", "Bronze coin", "Oil lamp", "Stone seal", "Copper ring", "Glass bead",
    "Bone comb", "Clay tablet", "Amulet", "Arrowhead", "Spindle whorl", "Figurine",
};

const char* FindNamedText(const char* key) {
    for (const TNamedText& t : kTexts)
        if (strcmp(t.key, key) == 0) return t.text;
    for (const TCreditedName& n : kCreditedNames)
        if (strcmp(n.key, key) == 0) return n.text;
    return nullptr;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.compare(0, strlen(prefix), prefix) == 0; }

std::string Digits(const std::string& key) {
    std::string out;
    for (char c : key)
        if (isdigit(static_cast<unsigned char>(c))) out += c;
    return out;
}

// "CutsceneBubble9F12_1" -> "Cutscene bubble 9F12 1": the key in words.
std::string KeyInWords(const std::string& key) {
    std::string out;
    for (size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        if (c == '_' || c == '.') {
            out += ' ';
            continue;
        }
        bool upper = isupper(static_cast<unsigned char>(c)) != 0;
        bool digit = isdigit(static_cast<unsigned char>(c)) != 0;
        if (i > 0 && out.back() != ' ') {
            char p = key[i - 1];
            if ((upper && islower(static_cast<unsigned char>(p))) || (digit && isalpha(static_cast<unsigned char>(p)) && !isupper(static_cast<unsigned char>(p))))
                out += ' ';
        }
        out += (upper && i > 0 && !digit && i + 1 < key.size() && islower(static_cast<unsigned char>(key[i + 1])))
                   ? static_cast<char>(tolower(static_cast<unsigned char>(c)))
                   : c;
    }
    return out;
}

// Texts made from their key, for keys whose wording belongs to the story.
std::string MadeText(int id, const std::string& key) {
    std::string n = Digits(key);
    int number = n.empty() ? 0 : std::stoi(n);
    if (StartsWith(key, "CharacterType") && StartsWith(key.substr(15), "Name")) return kCharacterNames[number % 20];
    if (StartsWith(key, "Hire.Character")) {
        std::string name = kCharacterNames[number % 20];
        if (key.find(".Descr") != std::string::npos) return name + " is ready to work at the camp.";
        return "Hire " + name;
    }
    if (StartsWith(key, "GenericItem")) return std::string(kFindNames[number % 12]) + " " + n;
    if (StartsWith(key, "PuzzleItem")) return "Relic piece " + n;
    if (StartsWith(key, "GrantType")) return "Grant " + n;
    if (StartsWith(key, "GrantMessage")) return "A museum asks for collection " + n + ".";
    if (StartsWith(key, "FortuneTellerStraightMessage")) return "I see a great find near the old walls.";
    if (StartsWith(key, "FortuneTellerRandomMessage")) return "The stars say: keep digging.";
    if (StartsWith(key, "StoryHeader")) return "Chapter " + std::to_string(number + 1);
    if (StartsWith(key, "StoryText")) return "The story of chapter " + std::to_string(number + 1) + " goes on.";
    if (StartsWith(key, "TutorialMessage")) return "Tip " + n + ": drag a character onto a place to give an order.";
    if (StartsWith(key, "MessageInstructions") || StartsWith(key, "Message") || StartsWith(key, "Messadge"))
        return KeyInWords(key) + ".";
    if (key.find("Hint") != std::string::npos) return "Hint " + n + ": look at the picture closely.";
    if (id >= 281 && id <= 303) return KeyInWords(key) + ": restore it.";
    return KeyInWords(key) + ".";
}

// Escapes the XML specials and writes each line feed as the two characters backslash and n
// followed by a space, which the loader turns back into one line feed.
std::string ForXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += "\\n "; break;
            default: out += c;
        }
    }
    return out;
}

bool WriteLocalization(const std::string& folder) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n<language name=\"English\">\n";
    for (int id = 0; id < kTextCount; ++id)
        xml += "  <text id=\"" + std::string(TLocalization::GetKeyName(id)) + "\">" + ForXml(PlaceholderText(id)) + "</text>\n";
    xml += "</language>\n</document>\n";
    return WriteDataFile(folder + "/localization.xml", xml);
}

TDataStepRegistrar g_localizationStep("texts-localization", kDataGameData, WriteLocalization);
}  // namespace

std::string PlaceholderText(int id) {
    if (id < 0 || id >= kTextCount) return "";
    const std::string key = TLocalization::GetKeyName(id);
    if (id == kTextVersion) return WideToUtf8(kPlaceholderVersion);
    if (const char* hint = FindPuzzleHint(id)) return hint;
    if (const char* story = FindStoryText(key.c_str())) return story;
    if (const char* named = FindNamedText(key.c_str())) return named;
    return MadeText(id, key);
}
