// The game menu (page kind 3): the player asks GetGameCallFlag every 500 ms; a positive flag
// makes it read GetGameCall and clear the flag with SetGameCallFlag("0").
var gameCallFlag = 0;
var gameCall = "";

function GetWebPage0() { return 3; }
function GetGameCallFlag() { return gameCallFlag; }
function GetGameCall() { return gameCall; }
function SetGameCallFlag(flag) { gameCallFlag = Number(flag) || 0; }

function pick(item) {
    gameCall = item.num;
    gameCallFlag = 1;
}

function start() { showItems("게임", ZT_ITEMS.game, false); }
