<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) 게임</title>
<link rel="stylesheet" href="/common/portal.css">
<script src="/common/catalogue.js"></script>
<script src="/common/mode_page.js"></script>
<script>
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
</script>
</head>
<body onload="start()">
<div class="panel">
  <div class="box">
    <h2 id="title"></h2>
    <ul class="menu" id="menu"></ul>
  </div>
</div>
</body>
</html>
