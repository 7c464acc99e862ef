// The TV menu (page kind 2): the player asks GetTvCallFlag every 500 ms; a positive flag makes
// it read GetTvCall and GetTvType and clear the flag with SetTvCallFlag("0").
var tvCallFlag = 0;
var tvCall = "";
var tvType = 0;

function GetWebPage0() { return 2; }
function GetTvCallFlag() { return tvCallFlag; }
function GetTvCall() { return tvCall; }
function SetTvCallFlag(flag) { tvCallFlag = Number(flag) || 0; }
function GetTvType() { return tvType; }

function pick(item) {
    tvCall = item.num;
    tvType = item.type;
    tvCallFlag = 1;
}

function start() { showItems("TV 방송", ZT_ITEMS.tv, false); }
